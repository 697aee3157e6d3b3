#pragma once

#include <QList>
#include <QString>

class QLabel;
class QProgressBar;
class QStandardItemModel;
class QTableView;
class QWidget;

// The grid of contract files that the archive screens mark: "İşaretle",
// "Dosya No", "İşin Adı" (on one line), "Temin Türü", "Sözleşme Tipi"; each
// row's mark carries its file id.
QStandardItemModel *NewArchiveFileModel(QWidget *parent);
void AppendArchiveFile(QStandardItemModel &model, int dosyaId, const QString &dosyaNo,
                       const QString &isinAdi, const QString &teminTuru,
                       const QString &sozlesmeTipi);
QTableView *NewArchiveFileGrid(QStandardItemModel *model, QWidget *parent);

bool IsArchiveFileMarked(const QStandardItemModel &model, int row);
void MarkArchiveFile(QStandardItemModel &model, int row, bool marked);
QList<int> MarkedArchiveFileIds(const QStandardItemModel &model);

// A page's bold title.
QLabel *NewArchivePageTitle(const QString &text, QWidget *parent);
// The progress of the archive's tables, one step each.
QProgressBar *NewArchiveProgressBar(QWidget *parent);
