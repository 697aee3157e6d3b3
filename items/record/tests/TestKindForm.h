#pragma once

#include "AmountEdit.h"
#include "AppError.h"
#include "FieldBinding.h"
#include "SqlDataSet.h"
#include "TifrmDosyaPozKaydi.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

// The smallest kind form: a second page with a bound quantity, an unbound
// amount, the VAT group and the holiday choice; its own write can be made
// to fail.
class TestKindForm : public TifrmDosyaPozKaydi
{
public:
    TestKindForm() : TifrmDosyaPozKaydi(11, QStringLiteral("P11-Diğer Mal Alımları"))
    {
        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("PMiktar"));
        EDMIKTAR = new AmountEdit(page);
        EDMIKTAR->setObjectName(QStringLiteral("EDMIKTAR"));
        bindField(EDMIKTAR, qDosyaPoz, QStringLiteral("MIKTAR"));
        EDTutar = new AmountEdit(page);
        EDTutar->setObjectName(QStringLiteral("EDTutar"));
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(EDMIKTAR);
        layout->addWidget(EDTutar);
        layout->addWidget(gbKdv);
        layout->addWidget(PnlTatil);
        addPage(page);
    }

    AmountEdit *EDMIKTAR;
    AmountEdit *EDTutar;
    QString failingWrite; // thrown by the kind's write when set
    int writes = 0;

protected:
    bool kindChecks() override
    {
        return !BosAlanKontrol(EDKodu, QStringLiteral("Kalem Noyu Giriniz!"), 0) &&
               !BosAlanKontrol(EDTanimi, QStringLiteral("Kalem Tanımı Giriniz!"), 0) &&
               !BosAlanKontrol(EDMIKTAR, QStringLiteral("Miktar Giriniz!"), 1) &&
               !BosAlanKontrol(EDTutar, QStringLiteral("Tutar Giriniz!"), 1);
    }
    void kindWrites(SqlDataSet &) override
    {
        ++writes;
        if (!failingWrite.isEmpty())
            throw AppError(failingWrite);
    }
};

inline QPointer<TestKindForm> gTestKindForm;

inline int ShowTestKind(bool addMode)
{
    return ShowItemForm(gTestKindForm, addMode);
}
