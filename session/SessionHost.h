#pragma once

#include <QString>

// The main window's marks of the active file.
struct FileKindDisplay
{
    enum Picture
    {
        NoPicture,
        GoodsPicture,   // "Mal Alımı"
        ServicePicture, // "4D İşçi ve Hizmet Alım"
    };
    QString tenderText;
    Picture picture = NoPicture;
    QString contractText;
};

// Which of the main window's file and payment actions are usable.
struct FileActionStates
{
    // "Sözleşme Bilgileri", "Sözleşme Kalemleri", "Hakediş No ve Tarihleri"
    bool fileActions = false;
    // "Metraj İcmali (Yeşil Defter)", "Yapılan İşler Listesi", "Fiyat Farkı Hesabı",
    // "Hakediş Kapakları", "Hakediş Özeti", "Ek Uygulamalar", "Bordro", "Raporlar"
    bool paymentActions = false;
    // "Bordro" and "Yıllık Maaş Bordroları" exist only for service files.
    bool payrollVisible = false;
};

// What the main data module asks of the main window and of the screens it
// opens while a file opens or a payment becomes active. The main window
// implements it and registers with TdmDosya::setHost; until then (and for
// what a window does not override) nothing is shown and no screen is open.
class SessionHost
{
public:
    virtual ~SessionHost() = default;

    virtual void showFileKind(const FileKindDisplay &) {}
    virtual void showArchived(bool) {}
    // The lock picture, the ongoing-work label and the height of the payment
    // group of the navigation bar.
    virtual void showPaymentMarks(bool /*locked*/, bool /*ongoingWork*/, int /*groupHeight*/) {}
    virtual void showDosyaBirimOnStatusBar() {}
    virtual void setFileActionsEnabled(const FileActionStates &) {}
    // The payment list, when open, offers its edit actions only for this.
    virtual void setPaymentListEditable(bool) {}

    virtual bool isOngoingWorkWizardOpen() const { return false; }
    virtual bool isRecordFormOpen() const { return false; }
    virtual bool isFileListOpen() const { return false; }
    virtual void hideFileList() {}
    virtual void closeFileList() {}
    virtual void hideRecordForm() {}
    virtual void closeRecordForm() {}
    virtual void runPaymentListAction() {}
    virtual void runContractItemsAction() {}
    virtual void runContractInfoAction() {}
    // The supplementary applications of a payment on a page; AppError when
    // the screen cannot open.
    virtual void openSupplementary(int /*hakedisId*/, bool /*modal*/, int /*page*/) {}

    // The logged-in user's permission, without raising; administrators pass.
    virtual bool hasPermission(int permissionId) const;
};
