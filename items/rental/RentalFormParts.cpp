/*
 * Builds the editors, shift hours and timesheet samples that the rental and fuel item forms have
 * in common. The editor functions create a widget under the given parent, name it and bind it to a
 * field of the item's data set. The fuel box starts without entries, so LoadFuelKinds has to fill
 * it once the file's dates are known.
 */
#include "RentalFormParts.h"

#include "AmountEdit.h"
#include "FieldBinding.h"
#include "FormRows.h"
#include "ItemFormState.h"
#include "ItemRecord.h"
#include "RentalKindRules.h"
#include "SqlDataSet.h"
#include "StandardKindRules.h"

#include <QComboBox>
#include <QPainter>

AmountEdit *BoundAmount(QWidget *parent, const char *name, SqlDataSet *rows, const QString &field)
{
    auto *edit = new AmountEdit(parent);
    edit->setObjectName(QLatin1String(name));
    bindField(edit, rows, field);
    return edit;
}

QComboBox *FuelKindBox(QWidget *parent, SqlDataSet *rows)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("EDAKARYAKIT_ID"));
    MakeShortEditor(box, 30);
    bindField(box, rows, QStringLiteral("AKARYAKIT_ID"));
    // activated is sent only when the user picks an entry, not when code changes the box, so
    // filling it or loading a row does not mark the item as changed.
    QObject::connect(box, &QComboBox::activated, box, [] { gKalemFormu.degisti = true; });
    return box;
}

void LoadFuelKinds(QComboBox *box, const ItemFileContext &file)
{
    box->clear();
    // An open end is passed as year 0. For work from 2023 to 2024 the call gets 2023 and 2024.
    const int endYear = file.isBitis.isValid() ? file.isBitis.year() : 0;
    for (const LookupRow &row : FuelKindRows(file.iseBaslama.year(), endYear))
        box->addItem(row.text, row.id);
}

void TakeShiftHours(SqlDataSet &item)
{
    const ShiftHours hours = ReadShiftHours();
    item.setValue(QStringLiteral("TAM_MESAI"), QVariant::fromValue(hours.tamMesai));
    item.setValue(QStringLiteral("YARIM_MESAI"), QVariant::fromValue(hours.yarimMesai));
}

// A plate column and a week of day cells: "*" a day served, "T" a holiday;
// the second layout takes the day's figure on working days.
QPixmap TimesheetLayoutPicture(int layout)
{
    const QStringList headings = {QStringLiteral("Plaka"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("3"),     QStringLiteral("4"), QStringLiteral("5"),
                                  QStringLiteral("6"),     QStringLiteral("7")};
    const QList<QStringList> rows = {
        {QStringLiteral("06 ABC 12"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"),
         QStringLiteral(""), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("T")},
        {QStringLiteral("06 ABC 12"), QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("6"),
         QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("T")}};
    // Any layout other than 2 shows the marks.
    const QStringList &cells = rows.at(layout == 2 ? 1 : 0);
    const int plate = 64;
    const int day = 20;
    const int height = 18;
    // The extra pixel leaves room for the last border, as drawRect paints its right and bottom
    // lines one pixel beyond the given size. With 64 for the plate and seven days of 20 the
    // picture is 205 wide and 37 high.
    QPixmap picture(plate + day * 7 + 1, height * 2 + 1);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int column = 0; column < headings.size(); ++column) {
        // Day columns start after the plate: column 3 begins at 64 + 2 * 20 = 104.
        const int left = column == 0 ? 0 : plate + (column - 1) * day;
        const int width = column == 0 ? plate : day;
        const QRect head(left, 0, width, height);
        const QRect cell(left, height, width, height);
        // The fill comes before the border, which it would otherwise cover.
        painter.fillRect(head, QColor(0xE8, 0xEC, 0xF2));
        painter.setPen(Qt::gray);
        painter.drawRect(head);
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.drawText(head, Qt::AlignCenter, headings.at(column));
        painter.drawText(cell, Qt::AlignCenter, cells.at(column));
    }
    return picture;
}
