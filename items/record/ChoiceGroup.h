#pragma once

#include <QGroupBox>

#include <utility>

class QAbstractButton;
class QButtonGroup;
class SqlDataSet;

// Radio buttons bound to a small-number field of the item ("Evet" 1,
// "Hayır" 2): a click stores the button's value and counts as a change by the
// user; the button of the row's value shows checked, none when the value is
// not one of them.
class ChoiceGroup : public QGroupBox
{
    Q_OBJECT
public:
    using Choice = std::pair<QString, int>; // caption, stored value

    // The buttons are named buttonPrefix + value ("rbFFHesapla1").
    ChoiceGroup(const QString &title, const QList<Choice> &choices, SqlDataSet *rows,
                const QString &field, const QString &buttonPrefix, QWidget *parent);

    QButtonGroup *buttons() const { return buttons_; }
    QAbstractButton *button(int value) const;

signals:
    // The user chose the value.
    void chosen(int value);

private:
    void show(const QVariant &value);

    QButtonGroup *buttons_;
};

// "Fiyat Farkı Hesaplansın" on FFHESAPLA: "Evet" 1, "Hayır" 2.
ChoiceGroup *PriceDifferenceChoice(SqlDataSet *rows, QWidget *parent);
