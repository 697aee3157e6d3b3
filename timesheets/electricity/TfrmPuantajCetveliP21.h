#pragma once

#include "TfrmPuantajCetveliKind.h"

#include <QHash>

class QLineEdit;

// The electricity purchases (kind 23): one row per meter and consumption
// month, grouped by subscriber group (an electricity fund), the month's
// consumption worked from the meter readings. The sheet's total consumption
// is the item's quantity.
class TfrmPuantajCetveliP21 : public TfrmPuantajCetveliKind
{
    Q_OBJECT
public:
    explicit TfrmPuantajCetveliP21(QWidget *parent = nullptr);

    QLineEdit *edArama;     // "Abone No"
    QAction *AcAboneGrubuEkle;

    bool loadStep() override;
    void AcPuantajAktarExecute() override;
    QStringList printFields() const override;
    QString rowOrder() const override { return QStringLiteral("ELK_FON_ID, SIRA_NO, ID"); }

    // A new row in the current row's group ("&Ekle"), or with none in the
    // group picked from the funds; nothing when the picker is closed.
    void addRow(bool inCurrentGroup);
    void AcAraExecute(const QString &text);

protected:
    void kindFieldChanged(const QString &field) override;

private:
    void setUpColumns();
    void checkConsumptionMonth();

    QHash<int, QString> headings_;
    int aELK_FON_ID = 0; // the group of the next new row
    bool settingMonth_ = false;
    bool posting_ = false;
};

// Opens the electricity sheet of a kind-23 item (0 interactive, 1 print, 2 silent).
void ShowPuantajCetveliP21(int dosyaPozId, int mode);
