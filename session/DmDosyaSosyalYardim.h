#pragma once

#include "Decimal.h"
#include "MathParser.h"

#include <QDateTime>
#include <QMap>
#include <QObject>

#include <optional>

class SqlDataSet;

// The file being edited in the contract-file record: its id, or -gUserID
// while it is new (its rows are relinked when it is saved).
extern int gEditDosyaID;
// The record form's mode; in mode 3 a weekly-rest row keeps its base rate
// when its end date changes.
extern int gDosyaKaydiModu;

// The social-benefit tables of the contract file: one query per aid kind of
// DOSYA_SOSYAL_YARDIMLAR (1 .. 28 and the collective-agreement aids 1001 ..
// 1040, qTIS1 .. qTIS40), the benefit flags, the constant lists, the unions,
// the shifts, an item's wage raises and the firms. Each opens on gDosyaID;
// their rules for new rows, posting and calculated fields live here.
class DmDosyaSosyalYardim : public QObject
{
    Q_OBJECT
public:
    explicit DmDosyaSosyalYardim(QObject *parent = nullptr);

    // The query of an aid kind (its Tag); nullptr for a kind that has none.
    SqlDataSet *yardim(int tip) const { return yardimlar_.value(tip); }
    const QMap<int, SqlDataSet *> &yardimlar() const { return yardimlar_; }

    SqlDataSet *qSosyalYardimlarDef;
    // Constants of a kind: param PrmVeriTipi; the education (1) and death (3)
    // lists have theirs set.
    SqlDataSet *qSabitler;
    SqlDataSet *qSabitlerOgrenim;
    SqlDataSet *qSabitlerOlum;
    SqlDataSet *qSendikalar;
    SqlDataSet *qDosyaVardiya;
    // An item's wage raises: param PrmDosyaPozID.
    SqlDataSet *qKalemUcretZam;
    SqlDataSet *qFirmalar;
    // Evaluates the wage-raise expressions; every variable reads 0.
    TMathParser MathParser;

private:
    void installUcretZam(SqlDataSet *q);

    QMap<int, SqlDataSet *> yardimlar_;
};

// Rates and amounts typed by users name no variables: every one reads 0.
void ReadVariablesAsZero(TMathParser &parser);
// The value of a typed rate expression; AppError "Oran/Tutar ifadesi
// hesaplanamadı (n. karakter): " with the typed text where it cannot be
// computed, so it never becomes 0. With a decimal comma, "12,5" reads 12.5.
enum class RateComma { Operator, Decimal };
Decimal EvaluateRateExpression(TMathParser &parser, const QString &typed,
                               RateComma comma = RateComma::Operator);
// The amount a flat wage raise text stands for: its digits, with the
// right-most other character between them as the decimal separator ("1.234,56"
// 1234.56, "1500 TL" 1500). nullopt when it has no digit.
std::optional<Decimal> UcretOranTutari(const QString &ucretOran);
// TUTAR of a wage raise: the value of the expression for a method other than
// 0 (every variable reads 0), else the typed amount; nullopt (empty) for an
// empty text. AppError for an expression that cannot be computed.
std::optional<Decimal> UcretZamTutari(TMathParser &parser, int ucretZamYontem,
                                      const QString &ucretOran);
// The payroll's weekly-rest rate in force on a date; 50 without one.
Decimal HaftaTatiliOrani(const QDateTime &tarih);
// The grid text of UCRET_ORAN: the expression itself for a method other
// than 0, else its amount as ",0.00 TL" (empty without one).
QString UcretOranText(int ucretZamYontem, const QString &ucretOran);
