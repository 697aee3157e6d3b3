#pragma once

#include "DbHelpers.h"
#include "GoodsTestSupport.h"
#include "MemTable.h"
#include "SqlDataSet.h"
#include "TFrmDosyaPozKaydiP19.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QTableView>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Grouped item forms on files of the suite.
class GroupedTest : public GoodsTest
{
protected:
    using Form = TFrmDosyaPozKaydiP19;

    // The grid column of a sub-group field, by the rows the grid shows.
    static int column(Form &form, const QString &field)
    {
        return form.addMode() ? form.mDosyaPozDetay->columnIndex(field)
                              : form.qDosyaPozDetay->fieldIndex(field);
    }

    // Types into a sub-group cell as the user does: F2, the text over what
    // was there, Enter.
    static void typeIntoCell(Form &form, int row, const QString &field, const QString &text)
    {
        form.grDetay->setFocus();
        form.grDetay->setCurrentIndex(form.grDetay->model()->index(row, column(form, field)));
        QTest::keyClick(form.grDetay, Qt::Key_F2);
        auto *editor = form.grDetay->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << field.toStdString();
        editor->selectAll();
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // "Ekle" of the grid and the sub-group's cells.
    static void appendSubGroup(Form &form, const QString &no, const QString &name,
                               const QString &quantity, const QString &price)
    {
        form.AcDetayEkle->trigger();
        const int row = form.grDetay->model()->rowCount() - 1;
        if (!no.isEmpty())
            typeIntoCell(form, row, QStringLiteral("SADE_KODU"), no);
        typeIntoCell(form, row, QStringLiteral("TANIMI"), name);
        typeIntoCell(form, row, QStringLiteral("MIKTAR"), quantity);
        typeIntoCell(form, row, QStringLiteral("BIRIM_FIYATI"), price);
    }

    static void save(Form &form)
    {
        if (form.PCPozKaydi->currentIndex() == 0)
            form.AcIleri->trigger();
        form.AcKaydet->trigger();
    }

    // A stored group with its sub-groups ("a.", "b.", ...), as the form
    // stores them.
    static int storedGroup(int file, const QString &number, const QStringList &subGroups,
                           const QString &columns = QStringLiteral("BIRIM, KDV"),
                           const QString &values = QStringLiteral("'Sefer', 20"))
    {
        const int group = newItem(file, number, kGroupedKind, columns, values);
        for (const QString &no : subGroups)
            InsertSubGroup(StoredGroupValues(group), {no, QString(QStringLiteral("Güzergah ") + no),
                                                      QVariant::fromValue(Decimal(10)),
                                                      QVariant::fromValue(Decimal(100))});
        return group;
    }

    // The timesheet rows the pick list makes when it brings the group in.
    static void groupTimesheet(int payment, int group)
    {
        ExecSql(QStringLiteral("CALL SP_PUANTAJ_OLUSTUR(%1, %2, 21)").arg(payment).arg(group));
    }

    static QStringList subGroupsOf(int group, const QString &columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM DOSYA_POZ WHERE POZ_ID = :g ORDER BY KODU")
                          .arg(columns),
                      {{QStringLiteral(":g"), group}});
    }
};
