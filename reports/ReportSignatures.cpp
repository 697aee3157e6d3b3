/*
 * Lays out the signature blocks under a report as rows of up to eight numbered columns.
 * BuildSignatureTable puts up to six control lines in a single row; with more it switches to
 * kaseTip 2 and wraps them through RowFiller at the width SignaturesPerRow gives.
 */
#include "ReportSignatures.h"

namespace {

const QString kContractor = QStringLiteral("YÜKLENİCİ");
const QString kControl = QStringLiteral("KONTROL");
const QString kControlHead = QStringLiteral("KONTROL AMİRİ");

void setColumn(QVariantMap &row, int k, const QString &gorev, const QString &ad,
               const QString &unvan)
{
    row.insert(QStringLiteral("GOREV%1").arg(k), gorev);
    row.insert(QStringLiteral("AD_SOYAD%1").arg(k), ad);
    row.insert(QStringLiteral("UNVAN%1").arg(k), unvan);
}

// Fills rows of perRow columns, continuing an open row from column `next`.
class RowFiller
{
public:
    RowFiller(QList<QVariantMap> &rows, int perRow) : rows_(rows), perRow_(perRow) {}

    void add(const QString &gorev, const QString &ad, const QString &unvan)
    {
        setColumn(open_, next_, gorev, ad, unvan);
        if (next_ == perRow_)
            flush();
        else
            ++next_;
    }
    // Closes the open row and starts again at column 1. A row that add has just filled is already
    // stored, so a second flush appends nothing. The last flush must come before the filler goes
    // away, or a half-filled row is lost.
    void flush()
    {
        if (!open_.isEmpty())
            rows_.append(open_);
        open_.clear();
        next_ = 1;
    }

private:
    QList<QVariantMap> &rows_;
    int perRow_;
    QVariantMap open_;
    int next_ = 1;
};

} // namespace

// The widest answer is 8, which is as many columns as SignatureColumns names. Nine in portrait
// gets 3 so that it fills three even rows, while 10 to 20 get 4.
int SignaturesPerRow(int n, bool landscape)
{
    if (n <= 8)
        return landscape ? 4 : 3;
    if (n == 9)
        return landscape ? 5 : 3;
    if (n <= 20)
        return landscape ? 5 : 4;
    if (n <= 30)
        return landscape ? 6 : 5;
    if (n <= 40)
        return landscape ? 7 : 5;
    return landscape ? 8 : 6;
}

QStringList SignatureColumns()
{
    QStringList columns;
    for (int k = 1; k <= 8; ++k)
        columns << QStringLiteral("GOREV%1").arg(k) << QStringLiteral("AD_SOYAD%1").arg(k)
                << QStringLiteral("UNVAN%1").arg(k);
    return columns;
}

SignatureTable BuildSignatureTable(const SignatureInputs &in)
{
    SignatureTable t;
    if (!in.kaseVar)
        return t;
    int n = int(in.control.size());
    int perRow = n;
    // The limit looks at control lines alone. Seven lines plus the contractor make n 8, so 3
    // columns in portrait: the contractor and the TIP 3 lines run on, and TIP 2 starts a new row.
    if (n > 6) {
        t.kaseTip = 2;
        if (in.yukleniciKaseVar)
            ++n;
        perRow = SignaturesPerRow(n, in.landscape);
        RowFiller rows(t.rows, perRow);
        if (in.yukleniciKaseVar)
            rows.add(kContractor, in.yukleniciUnvani, in.yukleniciYetkili);
        for (const SignatureLine &line : in.control) {
            if (line.tip == 3)
                rows.add(kControl, line.adSoyad, line.unvan);
        }
        rows.flush();
        for (const SignatureLine &line : in.control) {
            if (line.tip == 2)
                rows.add(kControlHead, line.adSoyad, line.unvan);
        }
        rows.flush();
    } else {
        t.yukleniciKontrol = in.yukleniciKaseVar;
        t.yuklenici = in.yukleniciUnvani + u'\r' + in.yukleniciYetkili;
        RowFiller rows(t.rows, qMax(n, 1));
        for (const SignatureLine &line : in.control)
            rows.add(line.gorev, line.adSoyad, line.unvan);
        rows.flush();
    }
    for (int i = 0; i < 3 && i < in.authorities.size(); ++i) {
        t.yetkili[i] = in.authorities[i].adSoyad;
        t.unvanY[i] = in.authorities[i].unvan;
    }
    t.kontrolMuhSayisi = t.kaseTip == 2 ? perRow : n;
    return t;
}
