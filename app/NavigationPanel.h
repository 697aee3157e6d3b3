#pragma once

#include "SessionHost.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

// The navigation bar at the left of the main window: the active file, the
// active payment and the institution with its logo. It only shows what it
// is given; a click on the file or payment group is reported.
class NavigationPanel : public QFrame
{
    Q_OBJECT
public:
    explicit NavigationPanel(QWidget *parent = nullptr);

    // Texts of the file and payment groups from the session values.
    void showSession();
    void showFileKind(const FileKindDisplay &kind);
    void showArchived(bool archived);
    void showPaymentMarks(bool locked, bool ongoingWork, int groupHeight);
    void setInstitutionCaption(const QString &caption);
    // A null picture hides the institution group.
    void setInstitutionLogo(const QPixmap &logo);

signals:
    void fileGroupClicked();
    void paymentGroupClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *addGroup(const char *name, const QString &caption, QVBoxLayout *&body);
    QLabel *addValue(QVBoxLayout *body, const char *name, const QString &caption);

    QFrame *fileGroup_;
    QFrame *paymentGroup_;
    QFrame *institutionGroup_;
    QLabel *institutionCaption_;
    QLabel *institutionLogo_;
    QLabel *isinAdi_;
    QLabel *ihaleTarihi_;
    QLabel *sozlesme_;
    QLabel *bedel_;
    QLabel *dosyaNo_;
    QLabel *hakedisNo_;
    QLabel *hakedisTarihleri_;
    QLabel *lbIhaleTuru_;
    QLabel *lbSozlesmeTipi_;
    QLabel *imHizmet_;
    QLabel *imMalAlimi_;
    QLabel *im4D_;
    QLabel *imgArsiv_;
    QLabel *imgKilit_;
    QLabel *lblDevamEdenIs_;
};
