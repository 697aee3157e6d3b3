#pragma once

#include "AppError.h"
#include "Decimal.h"
#include "FileOptions.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The values of one contract file (a DOSYA row) as the record form edits
// them, with the checks and the save kept apart from the widgets.
// The file's own decimal places, in the order the settings store takes them.
struct DecimalPlaces
{
    int onBas = 0;
    int birimFiyat = 2;
    int ffKat = 2;
    int pursantaj = 2;
    int tediye = 2;
    int ikramiye = 2;
};
// The active file's decimal places from the session; a tediye or bonus count
// of 0 is taken as 2 there too.
DecimalPlaces SessionDecimalPlaces();

struct ContractFileValues
{
    int dosyaId = 0; // 0 while the file is new
    QString rowVersion; // the stored row's version when it was read; the save checks it
    int userId = 0;
    int birimId = 1;
    QString dosyaNo;
    QString isinAdi;
    QDate duzenlemeTarihi;
    std::optional<int> sozlesmeTipi = 2; // 2 unit price, 1 lump sum
    int teminTuru = 3;                   // 2 goods, 3 service (a stored 1 reads as 3)
    bool elektrikAlim = false;
    QDate ihaleIlanTarihi;
    QDate ihaleTarihi;
    QDate ihaleKararTarihi;
    QString ihaleKararNo;
    QString projeNo;
    QDate sozlesmeTarihi;
    QString sozlesmeNo;
    std::optional<Decimal> sozlesmeBedeli;
    QDate teslimTarihi;
    QDate iseBaslamaTarihi;
    std::optional<int> isinSuresi;
    QString sureBirimi; // "Gün", "Ay" or "Yıl"
    QDate isBitisTarihi;
    int firmaId = 0;
    QString yukleniciUnvani;
    QString yukleniciYetkili;
    QString sigortaSicilNo;

    bool fiyatFarkiVar = false;
    bool avansVar = false;
    bool fazlaMesaiVar = false;
    bool tisVar = false;
    std::optional<int> fiyatFarkiMadde = 1; // kind 3: 1 Madde 5, 2 Madde 6, 3 both
    std::optional<int> fiyatFarkiEndeks;
    int madde5Abc = 1;
    int madde5_123 = 1;
    // The row captioned "b2" writes FIYAT_FARKI_B3, the one captioned "b3"
    // writes FIYAT_FARKI_B2.
    Decimal a1, a2, b1, b2, b3, c;
    // Indices of the "2- Endeks Seçeceğim" method: yEndeks holds an
    // AKARYAKIT_ID from the 2022-03-28 notice date on, an ENDEKS_ID before.
    std::optional<int> yEndeks, yEndeks2, yEndeks3, mEndeks;
    bool elektronikHaberlesme = false;
    bool oivBirimFiyataDahil = false;
    bool cokluKdv = false;
    bool cokluTevkifat = false;
    std::optional<Decimal> sozlesmeGideri;
    std::optional<Decimal> yukleniciKarOrani;
    bool kaseVar = false;
    bool basamakVar = false;
    bool yukleniciKaseVar = true;
    bool vardiyaliCalismaVar = false;
    QString cezaBirimi; // "%", "Tutar" or empty
    std::optional<Decimal> gecikmeCezasiOrani, gecikmeCezasiTutari;
    DecimalPlaces decimals; // stored only while basamakVar
    FileOptions options;    // meal, transport, profit, working time, electricity

    Decimal coefficientSum() const { return a1 + a2 + b1 + b2 + b3 + c; }
};

// A new file's values from the session (user, unit) and the program settings.
ContractFileValues NewContractFileDefaults();
// The presets a new file gets when the service (4D) kind is applied.
void ApplyServicePresets(ContractFileValues &values);
// The stored file; AppError when it does not exist. Saving it again raises
// RowChangedError when another user saved or deleted it since.
ContractFileValues LoadContractFile(int dosyaId);

// Which of start, duration/unit and end the user entered last.
enum class DurationEntry { None, Start, Duration, End };
// Fills in the missing one of start, duration/unit and end from the other two.
void ComputeDuration(DurationEntry last, QDate &start, std::optional<int> &duration,
                     QString &unit, QDate &end);

// "Katsayıların Toplamı = 1 Olmalı" is shown and the save refused.
bool CoefficientWarningShown(const ContractFileValues &values);
// The tender notice date from which the "b2" fuel row applies.
bool FuelRowApplies(const QDate &noticeDate);

struct CheckFailure
{
    QString message;
    int page = 0;
    QString editor; // object name of the editor that gets the focus
};
struct CheckResult
{
    std::optional<CheckFailure> failure;
    QStringList warnings; // shown, the save goes on
};
// The save-time checks in their fixed order; the first failure stops them.
CheckResult CheckContractFile(const ContractFileValues &values);

// The page "İleri" and "Geri" lead to from a page; -1 when there is none.
// The meal/transport deduction page (3) follows page 2 of a service file
// that pays meal or transport in cash.
int NextPage(const ContractFileValues &values, int page);
int PreviousPage(const ContractFileValues &values, int page);

// The option normalisation every full save applies before writing.
void NormaliseOptions(ContractFileValues &values);

inline const QString DuplicateFileNumberText = QStringLiteral(
    "Aynı Dosya Nolu Kayıt Mevcuttur! Lütfen Yeni Bir Dosya Numarası Giriniz.");
class DuplicateFileNumber : public AppError
{
public:
    DuplicateFileNumber() : AppError(DuplicateFileNumberText) {}
};

bool FileNumberExists(const QString &dosyaNo);

struct SaveRequest
{
    bool changed = true;             // an existing file with no change only writes its row
    bool resetPriceDifference = false; // the user confirmed deleting computed amounts
    // The file had its own signature lists when the form opened (an existing
    // file with stamps on); otherwise its lists start as the unit's defaults.
    bool ownStampListsAtOpening = false;
    QString formName = QStringLiteral("FrmDosyaKaydi");
    // Pages that keep their own tables write them here, inside the save's
    // transaction, once the file id is known.
    std::vector<std::function<void(int dosyaId)>> pageWrites;
};
// Writes the file and everything that hangs on it in one transaction and
// returns the file id; DuplicateFileNumber for a number already taken by a
// new file, AppError with the server's text for any other failure.
int SaveContractFile(ContractFileValues &values, const SaveRequest &request);
