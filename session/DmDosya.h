#pragma once

#include <QByteArray>
#include <QObject>
#include <QSqlDatabase>

class DmDosyaElektrik;
class DmDosyaSharedQueries;
class DmDosyaSosyalYardim;
class QTimer;
class SessionHost;
class SqlDataSet;

// The process-wide main data module: it owns the main connection, which is
// the default Qt SQL connection (so every helper that takes no connection
// works on it), the shared queries on the active contract file and payment,
// and the session values of Session.h that follow from them.
class TdmDosya : public QObject
{
    Q_OBJECT
public:
    explicit TdmDosya(bool debugMode, QObject *parent = nullptr);
    ~TdmDosya() override;

    // The one instance while it lives, else nullptr.
    static TdmDosya *instance();

    QSqlDatabase mainConnection() const;
    bool sqlMonitorActive() const { return sqlMonitor_; }
    void setSqlMonitorActive(bool active);

    // The main window; nullptr shows nothing and finds no screen open.
    void setHost(SessionHost *host);
    SessionHost &host() const;

    // The active file: "SELECT * FROM DOSYA" of PrmDosyaID, with the
    // calculated FFKatSayiToplami.
    SqlDataSet *QDosya;
    // The active file's payments by start date, with the calculated AciklamaStr.
    SqlDataSet *QHakedisListesi;
    // The active payment with its month name DONEM.
    SqlDataSet *QHakedis;
    SqlDataSet *QOncekiHakedis;
    SqlDataSet *QBirim;
    SqlDataSet *QKurum;
    SqlDataSet *QKurumForLogo;
    SqlDataSet *QBosRapor;
    SqlDataSet *QRapor1;
    // The idle-exit tick; off until the idle exit is set up.
    QTimer *TmrKoruma;
    // The query sets the other subsystems' screens open on the module.
    DmDosyaSharedQueries *Shared;
    DmDosyaElektrik *Elektrik;
    DmDosyaSosyalYardim *SosyalYardim;

    // Makes the file active with its last payment; a file that does not
    // exist leaves no active file.
    void OpenDosya(int dosyaId);
    // No active file and no active payment.
    void CloseDosya();
    // Makes the file's payment active; false when the active file has no
    // such payment.
    bool SelectHakedis(int hakedisId);
    // Reads the payment list again and keeps its current payment active.
    void RefreshHakedisListesi();

    void LoadDosyaGlobals();
    void LoadHakedisGlobals();
    void RefreshKilitliHakedisVar();
    void SetFileActionsEnabled();
    // Refuses an edit of a locked payment or an archived file with its
    // message; true when the edit must not go on.
    bool WarnIfLockedOrArchived() const;
    // The template of one report (RAPOR.ID); empty when there is none.
    QByteArray Get1Rapor(int raporId);

private:
    void createQueries();
    void QDosyaAfterOpen();
    void askWorkplaceHandover();
    void openScreensForFile();
    void QHakedisListesiBeforeOpen();
    void QHakedisListesiAfterOpen();
    bool isLastPaymentRow() const;

    bool sqlMonitor_;
    SessionHost *host_ = nullptr;
};
