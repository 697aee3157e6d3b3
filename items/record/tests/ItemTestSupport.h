/*
 * Gives the item tests a fixture that inserts contract files, items and payments straight into the
 * database, and helpers that work a form the way a user would. SetUp clears the global form state
 * first, then a test creates its rows, may open the file or declare the items list open, and gets
 * a shown form from preparedForm. The forms and these helpers share the global gKalemFormu, so
 * changes made to it before SetUp are lost.
 */
#pragma once

#include "DataModuleTest.h"
#include "DmDosya.h"
#include "FileOptionsPush.h"
#include "ItemFormState.h"
#include "Session.h"

#include "AmountEdit.h"
#include "DateEdit.h"
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

// Searches the whole widget tree by object name. A miss is reported with the name but does not
// stop the test, and the caller gets null.
template <class W> W *child(QWidget &window, const char *name)
{
    W *widget = window.findChild<W *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Types the text over what the editor holds and leaves it, as a user does.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    // The text replaces the old content only because all of it is selected first. Return then
    // makes the line edit report the end of editing.
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A suite on contract files of its own, with the item-form state cleared
// before every test.
class ItemTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        gUserID = 1;
        gUserName = QStringLiteral("TEST");
        gKaydedilecekPozID = 0;
        // This also drops the callbacks set by listOpenOn, so a list opened in one test is closed
        // in the next.
        gKalemFormu = {};
        dm->CloseDosya();
    }

    // A unit-price service file starting 2024-01-15; columns and values add
    // further DOSYA columns.
    static int newFile(const QString &number, const QString &columns = {}, const QString &values = {})
    {
        // The number is bound, but columns and values are pasted into the statement. They must
        // match in count and order, and text values need their own SQL quotes.
        return scalar(QStringLiteral("INSERT INTO DOSYA (DOSYA_NO, BIRIM_ID, TEMIN_TURU, SOZLESME_TIPI, "
                                     "ISE_BASLAMA_TARIHI, IS_BITIS_TARIHI, IHALE_TARIHI%1) VALUES (:no, 1, 3, 2, "
                                     "'2024-01-15', '2024-12-31', '2023-12-01'%2) RETURNING DOSYA_ID")
                          .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                               values.isEmpty() ? QString() : QStringLiteral(", ") + values),
                      {{QStringLiteral(":no"), number}})
            .toInt();
    }

    static int newItem(int file, const QString &code, int kind, const QString &columns = {},
                       const QString &values = {})
    {
        // Extra columns work as in newFile. The description comes from the code: A1 becomes "Kalem
        // A1".
        return scalar(QStringLiteral("INSERT INTO DOSYA_POZ (DOSYA_ID, KODU, TANIMI, PUANTAJ_CETVEL_ID%1) "
                                     "VALUES (:f, :k, 'Kalem ' || :k, :t%2) RETURNING DOSYA_POZ_ID")
                          .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                               values.isEmpty() ? QString() : QStringLiteral(", ") + values),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":k"), code}, {QStringLiteral(":t"), kind}})
            .toInt();
    }

    static int newPayment(int file, const QString &start)
    {
        // The payment ends a day before the same day of the next month: a start of 2024-01-15
        // gives an end of 2024-02-14. The start text also serves as the payment number.
        return scalar(QStringLiteral("INSERT INTO DOSYA_HAKEDIS (DOSYA_ID, HAKEDIS_NO, BAS_TARIHI, BIT_TARIHI) "
                                     "VALUES (:f, :s, :s::timestamp, :s::timestamp + interval '1 month' "
                                     "- interval '1 day') RETURNING HAKEDIS_ID"),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":s"), start}})
            .toInt();
    }

    static void openFile(int file) { dm->OpenDosya(file); }

    // An item form prepared as its opener does, shown but not run modally.
    template <class Form> static std::unique_ptr<Form> preparedForm(bool addMode, int item = 0)
    {
        // The mode is set before the form is constructed, so code that reads it from the global
        // state sees the same mode as prepare.
        gKalemFormu.ekleModu = addMode;
        auto form = std::make_unique<Form>();
        form->prepare(addMode, item);
        form->show();
        // Keyboard focus needs an active window, and typeInto depends on it.
        QApplication::setActiveWindow(form.get());
        return form;
    }

    // The file's items of that number.
    static int itemId(int file, const QString &number)
    {
        return scalar(QStringLiteral("SELECT DOSYA_POZ_ID FROM DOSYA_POZ WHERE DOSYA_ID = :f AND KODU = :k"),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":k"), number}})
            .toInt();
    }

    // The items list is open on the item.
    static void listOpenOn(int item)
    {
        // The id is captured by value because the callback outlives this call. The empty refresh
        // matters too: its being set is what beginSave takes for an open list.
        gKalemFormu.list.currentItem = [item] { return item; };
        gKalemFormu.list.refresh = [] {};
    }
};
