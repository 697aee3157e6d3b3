#pragma once

#include <QSpinBox>

// The spin box of a setting or column that holds whole numbers. A decimal
// comma or point would otherwise be dropped without a word, so "4,5" became
// 45; here the key is refused with a message naming the field, and the
// number typed so far stays.
class WholeNumberSpin : public QSpinBox
{
    Q_OBJECT
public:
    explicit WholeNumberSpin(QWidget *parent = nullptr);
    // The name the refusal gives the field; without one the text of the
    // label whose buddy the editor is.
    void setFieldName(const QString &name) { fieldName_ = name; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString fieldName_;
};
