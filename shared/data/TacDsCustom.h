#pragma once

#include <QAction>
#include <QFlags>
#include <QPointer>

#include <functional>

class SqlDataSet;

// An action that performs one standard operation on a dataset (first, prior,
// next, last, insert, append, delete, edit, post, cancel, refresh) and enables
// itself from the dataset's state. Screens put them on tool bars and menus:
//
//     auto *acKaydet = new TacDsCustom(&QDosya, TacDsCustom::nbPost, this);
//     acKaydet->setObjectName(QStringLiteral("AcKaydet"));
//
// An error of the operation goes to OnAfterAction with Error = true; when the
// handler leaves it set, triggering shows it in the error dialog (doAction
// throws it instead).
class TacDsCustom : public QAction
{
    Q_OBJECT
public:
    enum TDBButtonType
    {
        nbCustom,
        nbFirst,
        nbPrior,
        nbNext,
        nbLast,
        nbInsert,
        nbAppend,
        nbDelete,
        nbEdit,
        nbPost,
        nbCancel,
        nbRefresh,
    };
    enum TDBBDisableReason
    {
        drBOF = 0x01,
        drEOF = 0x02,
        drReadonly = 0x04,
        drNotEditing = 0x08,
        drEditing = 0x10,
        drEmpty = 0x20,
        drClosed = 0x40,
    };
    Q_DECLARE_FLAGS(TDBBDisableReasons, TDBBDisableReason)

    using TBeforeActionEvent = std::function<void(TacDsCustom &sender, bool &actionIsDone)>;
    using TAfterActionEvent = std::function<void(TacDsCustom &sender, bool &error)>;

    TacDsCustom(SqlDataSet *dataSet, TDBButtonType type, QObject *parent = nullptr);

    void setDataSet(SqlDataSet *dataSet);
    SqlDataSet *dataSet() const { return dataSet_; }
    // Brings the type's disable reasons and, unless a caption of the
    // developer's own is set, its caption.
    void setDBButtonType(TDBButtonType type);
    TDBButtonType dbButtonType() const { return type_; }
    void setDisableReasons(TDBBDisableReasons reasons);
    TDBBDisableReasons disableReasons() const { return reasons_; }
    // False keeps the action disabled whatever the dataset's state.
    void setManuelEnabled(bool enabled);
    bool manuelEnabled() const { return manuelEnabled_; }

    TBeforeActionEvent OnBeforeAction;
    TAfterActionEvent OnAfterAction;

    // The reasons the dataset gives right now.
    TDBBDisableReasons currentReasons() const;
    void updateTarget();
    void doAction();

    static QString standardCaption(TDBButtonType type);
    static TDBBDisableReasons standardReasons(TDBButtonType type);

private:
    void onTriggered();
    void perform();

    QPointer<SqlDataSet> dataSet_;
    TDBButtonType type_ = nbCustom;
    TDBBDisableReasons reasons_ = drClosed;
    bool manuelEnabled_ = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TacDsCustom::TDBBDisableReasons)
