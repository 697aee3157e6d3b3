#pragma once

#include "TFormDxSkinModal1.h"

class QLabel;
class QTableView;
class QToolButton;
class SqlDataSet;

// "Dosya Üzerinde Kullanıcı Yetkilendirme": the users who may work on one
// contract file, granted from the active users and revoked again.
class TFrmDosyaYetki : public TFormDxSkinModal1
{
    Q_OBJECT
public:
    explicit TFrmDosyaYetki(int dosyaId);

    // False when the file's owner no longer exists (the message is shown).
    bool OpenData();

    SqlDataSet *qSeciliDosya;
    SqlDataSet *QKullanici;
    SqlDataSet *QDosyaYetki;
    QTableView *grKullanici;
    QTableView *grYetki;
    QLabel *LblDosyaNo;
    QLabel *LblIsinAdi;
    QToolButton *BtnEkle;
    QToolButton *BtnSil;
    QAction *AcEkle;
    QAction *AcSil;

private:
    void acEkleExecute();
    void acSilExecute();
    void reopenRights(int rightId);

    int dosyaId_;
    QString dosyaNo_;
};

// The rights screen of the file, modal.
void ShowDosyaYetki(int dosyaId);
