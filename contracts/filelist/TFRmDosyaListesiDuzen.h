#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class TFrmDosyaListesi;

// "Dosya Listesindeki Sütunları Düzenle": one box per column of the file
// list that the user may show or hide.
class TFRmDosyaListesiDuzen : public QDialog
{
    Q_OBJECT
public:
    explicit TFRmDosyaListesiDuzen(TFrmDosyaListesi &list);

private:
    void apply();

    TFrmDosyaListesi &list_;
    QHash<QString, QCheckBox *> boxes_;
};
