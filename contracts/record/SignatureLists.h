#pragma once

#include "SignatureRows.h"

#include <QWidget>

#include <array>
#include <optional>

class QTableView;
class SqlDataSet;
class TacDsCustom;

// The three signature lists of one scope (a unit's defaults, a contract
// file's template or one payment's rows), each a grid with its navigator.
class SignatureLists : public QWidget
{
    Q_OBJECT
public:
    explicit SignatureLists(QWidget *parent = nullptr);
    ~SignatureLists() override;

    // Stored rows; every change is posted at once.
    void openLive(const SignatureScope &scope);
    // Copies of the source's rows, kept in this session's scratch table; no
    // stored row changes.
    void openCopies(const SignatureScope &source);
    // Writes the copies as rows of the target (in the caller's transaction).
    void writeCopies(const SignatureScope &target);
    // The officials list and the three lists again.
    void reopen();
    // Posts a pending edit of the lists (the focused one is the only one that
    // can have one); raises the post's error.
    void postPending();

    // The officials buttons of a name column (PERS_ADI_ASIL or
    // PERS_ADI_YEDEK): index 1 "Ekle" (a new official), index 2 "Değiştir"
    // (the official named in the cell); other indexes do nothing.
    void officialsButtonClicked(const QString &nameColumn, int index, const QString &cellText);

    // On (the default): the principal's cell offers "name-title" and takes
    // free text, split at "-". Off: it is a fixed list of names like the
    // deputy's and the title is looked up by the name.
    void setPrincipalNameTitle(bool on) { principalNameTitle_ = on; }
    bool principalNameTitle() const { return principalNameTitle_; }

    // The officials a name cell offers: "name-title" or the names.
    QStringList officialChoices(bool nameTitle) const;
    // A name cell of the list changed: the title follows the name and the row
    // is posted at once.
    void nameEdited(int tip, int row, const QString &column, const QString &text);

    // The list of that TIP (3, 2 or 1) and its grid.
    SqlDataSet &list(int tip) const;
    QTableView *grid(int tip) const;
    // TIP of the grid that last had the focus, 0 when none.
    int focusedTip() const { return focusedTip_; }
    bool showsCopies() const { return copies_; }
    const SignatureScope &scope() const { return scope_; }

private:
    struct ListPart
    {
        int tip = 0;
        SqlDataSet *dataSet = nullptr;
        QTableView *grid = nullptr;
    };

    ListPart &part(int tip);
    const ListPart &part(int tip) const;
    void buildList(ListPart &list, const QString &caption, const QString &objectPrefix);
    void configureDataSet(ListPart &list);
    void openLists();
    void focusMoved(QWidget *old, QWidget *now);
    int tipOfWidget(const QWidget *widget) const;

    SignatureScope scope_;
    bool copies_ = false;
    bool principalNameTitle_ = true;
    QString copyTable_;
    int focusedTip_ = 0;
    SqlDataSet *qTumPersonel = nullptr;
    std::array<ListPart, 3> lists_;
};
