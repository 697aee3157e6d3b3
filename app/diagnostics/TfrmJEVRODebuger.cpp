/*
 * Browses the program's live objects by name and lets their Qt properties be read and changed.
 * Choosing a container fills the object box, choosing an object sets inspected_, and both end in
 * showProperties, which rebuilds the table from that object. Edits in the table are written
 * straight to the object. The two buttons pass the object's connection to the SQL console or the
 * object itself to the dataset viewer. One window is kept for reuse and runs modally.
 */
#include "TfrmJEVRODebuger.h"

#include "AppError.h"
#include "Dialogs.h"
#include "IniFiles.h"
#include "InspectorObjects.h"
#include "Session.h"
#include "TfrmJEVRODatasetEditor.h"
#include "TfrmJEVROUniSQL.h"
#include "UserFolder.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace InspectorObjects;

namespace {

// Null until the first request and again after the window is deleted; ShowRuntimeInspector creates
// a window in both cases.
QPointer<TfrmJEVRODebuger> inspector;
const QString kSection = QStringLiteral("frmJEVRODebuger");
const QString kStayOnTop = QStringLiteral("StayOnTop");

// Raises the message through the error box: a slot cannot pass it on.
template <class Step> void Guarded(Step step)
{
    try {
        step();
    } catch (const AppError &error) {
        DlgError(error.message());
    }
}

} // namespace

TfrmJEVRODebuger::TfrmJEVRODebuger()
{
    setObjectName(QStringLiteral("frmJEVRODebuger"));
    resize(640, 720);
    ComboForm = new QComboBox(this);
    ComboForm->setObjectName(QStringLiteral("ComboForm"));
    ComboOI = new QComboBox(this);
    ComboOI->setObjectName(QStringLiteral("ComboOI"));
    // Editable, so that an object name can be typed instead of searched for in a long list.
    ComboOI->setEditable(true);
    dxoi3 = new QTableWidget(0, 2, this);
    dxoi3->setObjectName(QStringLiteral("dxoi3"));
    dxoi3->setHorizontalHeaderLabels({QStringLiteral("Özellik"), QStringLiteral("Değer")});
    dxoi3->horizontalHeader()->setStretchLastSection(true);
    dxoi3->verticalHeader()->setVisible(false);
    BtnQueryEditor = new QPushButton(QStringLiteral("Query Editor"), this);
    BtnQueryEditor->setObjectName(QStringLiteral("BtnQueryEditor"));
    BtnDatasetEditor = new QPushButton(QStringLiteral("Dataset Editor"), this);
    BtnDatasetEditor->setObjectName(QStringLiteral("BtnDatasetEditor"));

    auto *menu = new QMenu(this);
    // The lists are snapshots: windows or objects created later appear only after a refresh.
    menu->addAction(QStringLiteral("Form Listesini Tazele"), this, [this] { fillForms(); });
    menu->addAction(QStringLiteral("Obje Listesini Tazele"), this,
                    [this] { selectContainer(ComboForm->currentText()); });
    menu->addAction(QStringLiteral("Seçili Objenin Bilgilerini Tazele"), this,
                    [this] { showProperties(); });
    acStayOnTop = menu->addAction(QStringLiteral("Stay On Top"));
    acStayOnTop->setObjectName(QStringLiteral("acStayOnTop"));
    acStayOnTop->setCheckable(true);
    // With no saved entry the default "1" leaves the option ticked.
    acStayOnTop->setChecked(IniReadString(UserFolderIniPath(), kSection, kStayOnTop, false,
                                          QStringLiteral("1")) == QLatin1String("1"));
    // triggered follows a user's click and not setChecked(), so restoring the saved state does not
    // write it back.
    connect(acStayOnTop, &QAction::triggered, this, &TfrmJEVRODebuger::toggleStayOnTop);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->exec(mapToGlobal(at)); });

    // activated comes only from the user's choice, so selectContainer and selectObject can set
    // both boxes from code without calling themselves again.
    connect(ComboForm, &QComboBox::activated, this,
            [this] { selectContainer(ComboForm->currentText()); });
    connect(ComboOI, &QComboBox::activated, this, [this] { selectObject(ComboOI->currentText()); });
    // cellChanged also fires when code fills the table, which is why propertyEdited checks
    // filling_.
    connect(dxoi3, &QTableWidget::cellChanged, this, &TfrmJEVRODebuger::propertyEdited);
    connect(BtnQueryEditor, &QPushButton::clicked, this, [this] { Guarded([this] { openQueryEditor(); }); });
    connect(BtnDatasetEditor, &QPushButton::clicked, this,
            [this] { Guarded([this] { openDatasetEditor(); }); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnQueryEditor);
    buttons->addWidget(BtnDatasetEditor);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ComboForm);
    layout->addWidget(ComboOI);
    layout->addWidget(dxoi3, 1);
    layout->addLayout(buttons);
}

void TfrmJEVRODebuger::inspect(const QString &formName, const QString &controlName)
{
    setWindowTitle(QStringLiteral("Çalışma Zamanı Denetleyicisi ::  ") + formName);
    // The order matters: selectContainer looks the name up in the filled form box, and
    // selectObject searches the container chosen just before.
    fillForms();
    selectContainer(formName);
    selectObject(controlName);
}

void TfrmJEVRODebuger::fillForms()
{
    // Saved because clear() drops the selection. If that name is no longer listed, the first entry
    // stays selected.
    const QString current = ComboForm->currentText();
    ComboForm->clear();
    ComboForm->addItems(ContainerNames());
    ComboForm->setCurrentText(current);
}

void TfrmJEVRODebuger::selectContainer(const QString &name)
{
    // An unknown name gives a null container: the form box then shows no selection, and the object
    // box and the table end up empty.
    container_ = FindContainer(name);
    ComboForm->setCurrentIndex(ComboForm->findText(name));
    ComboOI->clear();
    ComboOI->addItems(ObjectNames(container_));
    // ObjectNames puts the container's own name last, so it has to be selected explicitly to match
    // inspected_.
    if (container_)
        ComboOI->setCurrentText(container_->objectName());
    inspected_ = container_;
    showProperties();
}

void TfrmJEVRODebuger::selectObject(const QString &name)
{
    // A name that is not found leaves the inspected object and the table as they were. An empty
    // name selects the container itself.
    if (QObject *object = FindObject(container_, name)) {
        inspected_ = object;
        ComboOI->setCurrentText(object->objectName());
        showProperties();
    }
}

void TfrmJEVRODebuger::showProperties()
{
    // Setting the items below fires cellChanged; without this flag each filled value would be
    // written back to the object as an edit.
    filling_ = true;
    dxoi3->setRowCount(0);
    if (inspected_) {
        const QMetaObject *meta = inspected_->metaObject();
        // Counting from 0 includes the properties inherited from the base classes. Dynamic
        // properties are not part of the meta-object and do not appear.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const int row = dxoi3->rowCount();
            dxoi3->insertRow(row);
            auto *name = new QTableWidgetItem(QString::fromLatin1(property.name()));
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            // A value whose type has no text form, such as a pointer, shows as an empty cell.
            auto *value = new QTableWidgetItem(property.read(inspected_).toString());
            if (!property.isWritable())
                value->setFlags(value->flags() & ~Qt::ItemIsEditable);
            dxoi3->setItem(row, 0, name);
            dxoi3->setItem(row, 1, value);
        }
    }
    filling_ = false;
}

void TfrmJEVRODebuger::propertyEdited(int row, int column)
{
    // Only a user's edit of the value column goes on; the name column is used below to find the
    // property.
    if (filling_ || column != 1 || !inspected_)
        return;
    // Qt converts the text to the property's type, so "640" typed for minimumWidth arrives as the
    // number 640.
    inspected_->setProperty(dxoi3->item(row, 0)->text().toLatin1().constData(),
                            dxoi3->item(row, 1)->text());
    // Reads everything back, so the table shows what the object really holds when it adjusted the
    // value or changed other properties along with it.
    showProperties();
}

void TfrmJEVRODebuger::openQueryEditor()
{
    // Empty both when nothing is inspected and when the object is not a SqlDataSet, so one message
    // covers both.
    const QString connection = ConnectionOf(inspected_);
    if (connection.isEmpty())
        throw AppError(QStringLiteral(
            "Query Editör için Obje Olarak Database Bağlantısı veya Query Seçilmiş olmalıdır"));
    ShowSqlConsole(connection);
}

void TfrmJEVRODebuger::openDatasetEditor()
{
    // This test is also false for a null object, so the viewer is only called with a dataset it
    // can show.
    if (!IsViewableDataSet(inspected_))
        throw AppError(QStringLiteral(
            "Dataset Editör için obje Olarak Dataset sınıfında bir obje seçili olmalıdır"));
    ShowDatasetViewer(inspected_);
}

void TfrmJEVRODebuger::toggleStayOnTop()
{
    // Without a user folder there is nowhere to save the choice, and it then applies to this
    // window only.
    if (!gUserFolder.isEmpty()) {
        MemIniFile ini = OpenIniFile(UserFolderIniPath(), false);
        IniWriteValue(ini, kSection, kStayOnTop, IniText,
                      acStayOnTop->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        SaveIniFile(ini, UserFolderIniPath(), false);
    }
    // Changing a window flag hides a visible window, so its state is read first and the window
    // shown again afterwards.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, acStayOnTop->isChecked());
    if (visible)
        show();
}

void ShowRuntimeInspector(const QString &formName, const QString &controlName)
{
    // Sessions with another gYetkiTipi get no window and no message.
    if (gYetkiTipi != 1)
        return;
    if (!inspector)
        inspector = new TfrmJEVRODebuger;
    inspector->inspect(formName, controlName);
    // Blocks until the window is closed. The window object is not deleted here, so the next call
    // can reuse it.
    inspector->exec();
}
