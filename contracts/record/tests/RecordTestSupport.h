/*
 * Gives the record tests shorthand for finding widgets by object name, clicking and picking in
 * them, and building a contract file that each test then alters.
 */
#pragma once

#include "ContractFileRecord.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// The parse result is dereferenced unchecked, so the text must be a valid decimal.
inline Decimal dec(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

template <class W> W *child(QWidget &window, const char *name)
{
    W *widget = window.findChild<W *>(QLatin1String(name));
    // Only records the failure; the null pointer is still returned to the caller.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

inline void click(QWidget &window, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
}

// The user picks the item with this value, as a click in the list does.
inline void pick(QWidget &window, const char *name, int value)
{
    auto *box = child<QComboBox>(window, name);
    const int index = box->findData(value);
    ASSERT_GE(index, 0) << name << " " << value;
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt reserves for a user's choice.
    emit box->activated(index);
}

// A complete service file without a collective agreement that passes every
// check.
inline ContractFileValues ValidFile(const QString &number = QStringLiteral("2024/1"))
{
    ContractFileValues v = NewContractFileDefaults();
    v.dosyaNo = number;
    v.isinAdi = QStringLiteral("Temizlik Hizmeti");
    v.ihaleIlanTarihi = QDate(2023, 11, 1);
    v.ihaleTarihi = QDate(2023, 12, 1);
    v.ihaleKararTarihi = QDate(2023, 12, 5);
    v.sozlesmeTarihi = QDate(2024, 1, 10);
    v.sozlesmeBedeli = dec("1000000.00");
    v.teslimTarihi = QDate(2024, 1, 12);
    v.iseBaslamaTarihi = QDate(2024, 1, 15);
    v.isinSuresi = 2;
    v.sureBirimi = QStringLiteral("Ay");
    // The last day counts: two months from 15 January end on 14 March.
    v.isBitisTarihi = QDate(2024, 3, 14);
    v.tisVar = false;
    return v;
}
