#pragma once

#include "ItemTestSupport.h"
#include "StandardItemForm.h"

#include "ScriptedDialogs.h"
#include "SpreadsheetWriter.h"

#include <QComboBox>
#include <QTemporaryDir>

// Goods and electricity item forms on files of the suite.
class GoodsTest : public ItemTest
{
protected:
    // A unit-price file with further DOSYA settings ("TEMIN_TURU = 2, ...").
    static int fileWith(const QString &number, const QString &settings = {})
    {
        const int file = newFile(number);
        if (!settings.isEmpty())
            sql(QStringLiteral("UPDATE DOSYA SET %1 WHERE DOSYA_ID = :f").arg(settings),
                {{QStringLiteral(":f"), file}});
        return file;
    }

    static void typeBasics(StandardItemForm &form, const QString &number)
    {
        typeInto(form.EDKodu, number);
        typeInto(form.EDTanimi, QStringLiteral("Kalem ") + number);
        typeInto(form.EDBIRIMI, QStringLiteral("Adet"));
        typeInto(form.EDMIKTAR, QStringLiteral("12"));
        typeInto(form.EDBIRIM_FIYATI, QStringLiteral("2,5"));
    }

    static QString stored(int file, const QString &number, const QString &columns)
    {
        return rowsOf(QStringLiteral("SELECT %1 FROM DOSYA_POZ WHERE DOSYA_ID = :f AND KODU = :k")
                          .arg(columns),
                      {{QStringLiteral(":f"), file}, {QStringLiteral(":k"), number}})
            .join(QLatin1Char('/'));
    }

    static void choose(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // An index that the database as shipped does not hold.
    static int newIndex(int number, const QString &code, const QString &name)
    {
        return scalar(QStringLiteral(
                          "INSERT INTO ENDEKS (ENDEKS_NO, ENDEKS_KODU, ENDEKS) VALUES (:n, :k, :a) "
                          "RETURNING ENDEKS_ID"),
                      {{QStringLiteral(":n"), number},
                       {QStringLiteral(":k"), code},
                       {QStringLiteral(":a"), name}})
            .toInt();
    }

    // A workbook of one sheet: the headings, then the rows (a QString is
    // written as text, any other value as a number).
    QString sheet(const QString &name, const QStringList &headings, const QList<QVariantList> &rows)
    {
        const QString path = dir_.filePath(name);
        SpreadsheetWriter writer(path);
        writer.writeHeaderRow(1, headings);
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                writer.writeValue(row + 2, column + 1, rows[row][column]);
        writer.save();
        return path;
    }

    ScriptedDialogs dialogs;
    QTemporaryDir dir_;
};
