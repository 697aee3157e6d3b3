#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QComboBox;
class QPushButton;
class QTableWidget;

// "Çalışma Zamanı Denetleyicisi": the windows and data modules of the running
// program, the named objects inside them and their properties, for support
// staff. From here the SQL console and the dataset viewer open.
class TfrmJEVRODebuger : public QDialog
{
    Q_OBJECT
public:
    TfrmJEVRODebuger();

    // Selects the container by name and, inside it, the object.
    void inspect(const QString &formName, const QString &controlName);
    QObject *inspected() const { return inspected_; }

    QComboBox *ComboForm;
    QComboBox *ComboOI;
    QTableWidget *dxoi3;
    QPushButton *BtnQueryEditor;
    QPushButton *BtnDatasetEditor;
    QAction *acStayOnTop;

private:
    void fillForms();
    void selectContainer(const QString &name);
    void selectObject(const QString &name);
    void showProperties();
    void propertyEdited(int row, int column);
    void openQueryEditor();
    void openDatasetEditor();
    void toggleStayOnTop();

    QPointer<QObject> container_;
    QPointer<QObject> inspected_;
    bool filling_ = false;
};

// Opens the inspector (made once and kept) for the form and control, modally.
// Only administrators see the inside of the program: for others nothing opens.
void ShowRuntimeInspector(const QString &formName, const QString &controlName);
