/*
 * Shows the file's facts beside its handover report and keeps that report ready for editing. The
 * constructor binds the boxes to the handover query and joins their changes into edited(). enter()
 * has to be called whenever the tab is shown: it refreshes the facts, opens the query and either
 * edits the stored report or starts one from the file. Nothing here posts the report; that is left
 * to the owner of the query.
 */
#include "HandoverTab.h"

#include "DbHelpers.h"
#include "DialogEditors.h"
#include "DmDosya.h"
#include "NumberFormat.h"
#include "OfficialLookup.h"
#include "Session.h"
#include "SqlDataSet.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

QString HandoverText(const QString &workName, const QDate &handoverDate)
{
    // The first line starts with a space because the work's name is put directly before it. The
    // empty string makes a blank line between the paragraphs, and […] stays in the text for the
    // user to fill in.
    const QStringList lines{
        QStringLiteral(" işinin işyeri teslimi [İşyeri Teslim Tarihi] tarihinde kontrol teşkilatı "
                       "üyeleri tarafından yüklenici/vekili hazır bulunmak şartıyla yapılmıştır. "),
        QString(),
        QStringLiteral("İşyeri teslimini gösteren bu tutanak […] nüsha olarak düzenlenmiştir.")};
    // The replacement works on the template alone, before the name is joined on, so a work name
    // containing the same bracketed words is not altered.
    return workName +
           lines.join(QLatin1Char('\n'))
               .replace(QStringLiteral("[İşyeri Teslim Tarihi]"), DateText(handoverDate));
}

HandoverTab::HandoverTab(SqlDataSet *handover, SqlDataSet *officials, QWidget *parent)
    : QWidget(parent), handover_(handover)
{
    const auto fact = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        // Lets the user copy a fact with the mouse although it cannot be edited.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblIsinAdi = fact("lblIsinAdi");
    lblIsinAdi->setWordWrap(true);
    lblYuklenici = fact("lblYuklenici");
    lblSozlesmeTarihi = fact("lblSozlesmeTarihi");
    lblIseBaslama = fact("lblIseBaslama");
    lblIsBitis = fact("lblIsBitis");
    lblSozlesmeBedeli = fact("lblSozlesmeBedeli");
    lblTeslimTarihi = fact("lblTeslimTarihi");
    EDOTOMATIK_METIN = BoundMemo(this, handover, QStringLiteral("OTOMATIK_METIN"));
    EDYUKLENICI_PERS = BoundLineEdit(this, handover, QStringLiteral("YUKLENICI_PERS"));
    EDYUKLENICI_PERS_UNVAN = BoundLineEdit(this, handover, QStringLiteral("YUKLENICI_PERS_UNVAN"));
    // Fills LCPers, so it must come before the loops below that connect the lookups and add them
    // to the form.
    MakeSigningOfficials(LCPers, officials, handover, this);

    // textChanged also comes when the program sets the text, for example on loading a report. The
    // focus test keeps such changes from counting as the user's.
    connect(EDOTOMATIK_METIN, &QPlainTextEdit::textChanged, this, [this] {
        if (EDOTOMATIK_METIN->hasFocus())
            emit edited();
    });
    // textEdited is sent for typing only, so these boxes need no focus test.
    for (QLineEdit *box : {EDYUKLENICI_PERS, EDYUKLENICI_PERS_UNVAN})
        connect(box, &QLineEdit::textEdited, this, &HandoverTab::edited);
    for (OfficialLookup *lookup : LCPers)
        connect(lookup, &OfficialLookup::changed, this, &HandoverTab::edited);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("İşin Adı :"), lblIsinAdi);
    form->addRow(QStringLiteral("Yüklenici Firma :"), lblYuklenici);
    form->addRow(QStringLiteral("Sözleşme Tarihi :"), lblSozlesmeTarihi);
    form->addRow(QStringLiteral("İşe Başlama Tarihi :"), lblIseBaslama);
    form->addRow(QStringLiteral("İşin Bitiş Tarihi :"), lblIsBitis);
    form->addRow(QStringLiteral("Sözleşme Bedeli :"), lblSozlesmeBedeli);
    form->addRow(QStringLiteral("Yer Teslim Tarihi :"), lblTeslimTarihi);
    form->addRow(QStringLiteral("Tutanak Metni"), EDOTOMATIK_METIN);
    for (OfficialLookup *lookup : LCPers)
        form->addRow(QStringLiteral("Kurum Personeli"), lookup);
    form->addRow(QStringLiteral("Yüklenici / Vekili"), EDYUKLENICI_PERS);
    form->addRow(QStringLiteral("Ünvanı"), EDYUKLENICI_PERS_UNVAN);
}

// The labels are plain copies, not bound to the query, so they are only as fresh as the last call
// from enter().
void HandoverTab::showFile()
{
    const SqlDataSet &file = *TdmDosya::instance()->QDosya;
    const auto date = [&file](const char *field) {
        return DateText(fieldToDate(file.value(QString::fromLatin1(field))));
    };
    lblIsinAdi->setText(file.asString(QStringLiteral("ISIN_ADI")));
    lblYuklenici->setText(file.asString(QStringLiteral("YUKLENICI_UNVANI")));
    lblSozlesmeTarihi->setText(date("SOZLESME_TARIHI"));
    lblIseBaslama->setText(date("ISE_BASLAMA_TARIHI"));
    lblIsBitis->setText(date("IS_BITIS_TARIHI"));
    lblSozlesmeBedeli->setText(FormatNumber(
        QStringLiteral("0,.00 TL"), fieldToDecimal(file.value(QStringLiteral("SOZLESME_BEDELI")))));
    lblTeslimTarihi->setText(date("TESLIM_TARIHI"));
}

void HandoverTab::enter()
{
    showFile();
    SqlDataSet &q = *handover_;
    OpenChecked(q);
    // Coming back to the tab during editing must not start again, or typed values would be lost.
    if (q.isEditing())
        return;
    // A stored report keeps its text: it is not generated again, even if the work's name or the
    // handover date has changed in the file since.
    if (!q.isEmpty()) {
        q.edit();
        return;
    }
    const SqlDataSet &file = *TdmDosya::instance()->QDosya;
    q.append();
    q.setValue(QStringLiteral("DOSYA_ID"), gDosyaID);
    q.setValue(QStringLiteral("OTOMATIK_METIN"),
               HandoverText(file.asString(QStringLiteral("ISIN_ADI")),
                            fieldToDate(file.value(QStringLiteral("TESLIM_TARIHI")))));
    // Only a blank name is filled from the file; one already present after append() stays.
    if (q.asString(QStringLiteral("YUKLENICI_PERS")).trimmed().isEmpty())
        q.setValue(QStringLiteral("YUKLENICI_PERS"),
                   file.value(QStringLiteral("YUKLENICI_UNVANI")));
}
