/*
 * Shows the active file, the active payment and the institution's logo in a side panel of fixed
 * width. The constructor builds the three groups once, and the later calls only change texts,
 * pictures, heights and visibility. showSession copies the session globals into the labels when it
 * is called and is not told of changes, so it has to be called again after they change. File kind,
 * archive state and payment marks do not come from there but through their own calls. Clicks on
 * the file and payment groups leave the panel as signals, by way of an event filter.
 */
#include "NavigationPanel.h"

#include "KindBadge.h"
#include "NumberFormat.h"
#include "Session.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPanelWidth = 270;

QString dateText(const QDateTime &value)
{
    // An invalid date gives an empty string, so its label stays blank.
    return value.isValid() ? value.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QLabel *badgeLabel(QWidget *parent, const char *name, const QPixmap &pixmap)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(pixmap);
    // Marks start hidden and appear only when a later call turns them on.
    label->setVisible(false);
    return label;
}

} // namespace

NavigationPanel::NavigationPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("dxNavBar1"));
    setFixedWidth(kPanelWidth);
    // The property selectors match the navGroup, navHeader, navCaption and navValue properties set
    // in addGroup and addValue. Those are set while the widgets are being built; changing one on a
    // widget already styled would not restyle it by itself.
    setStyleSheet(QStringLiteral(
        "#dxNavBar1 { background: #e9eef5; border-right: 1px solid #b8c4d6; }"
        "QFrame[navGroup=\"true\"] { background: white; border: 1px solid #c3cfdf; "
        "border-radius: 4px; }"
        "QLabel[navHeader=\"true\"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 #5b7fb0, stop:1 #3e6396); color: white; font-weight: bold; padding: 4px 6px; "
        "border-top-left-radius: 4px; border-top-right-radius: 4px; }"
        "QLabel[navCaption=\"true\"] { color: #5a6b80; font-size: 8pt; }"
        "QLabel[navValue=\"true\"] { color: #1d2b3d; font-weight: bold; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    // Each addGroup call points body at the new group's layout, so whatever is added next lands in
    // that group. Moving a line past the next addGroup call would move its label to another group.
    QVBoxLayout *body = nullptr;
    fileGroup_ = addGroup("dxNavBar1Group1", QStringLiteral("Aktif Dosya"), body);
    isinAdi_ = addValue(body, "LblIsinAdi", QStringLiteral("İşin Adı"));
    isinAdi_->setWordWrap(true);
    ihaleTarihi_ = addValue(body, "LblIhaleTarihi", QStringLiteral("İhale Tarihi"));
    sozlesme_ = addValue(body, "LblSozlesmeTarihi", QStringLiteral("Sözleşme Tarihi"));
    bedel_ = addValue(body, "LblSozlesmeBedeli", QStringLiteral("Sözleşme Bedeli"));
    dosyaNo_ = addValue(body, "LblDosyaNo", QStringLiteral("Dosya No"));
    // These two have no caption and stay empty until showFileKind fills them.
    lbIhaleTuru_ = new QLabel(fileGroup_);
    lbIhaleTuru_->setObjectName(QStringLiteral("LBIhaleTuru"));
    lbSozlesmeTipi_ = new QLabel(fileGroup_);
    lbSozlesmeTipi_->setObjectName(QStringLiteral("LBSozlesmeTipi"));
    body->addWidget(lbIhaleTuru_);
    body->addWidget(lbSozlesmeTipi_);
    auto *marks = new QHBoxLayout;
    imHizmet_ = badgeLabel(fileGroup_, "ImHizmet", TenderKindBadge(1));
    imMalAlimi_ = badgeLabel(fileGroup_, "ImMalAlimi", TenderKindBadge(2));
    im4D_ = badgeLabel(fileGroup_, "Im4D", KindBadge(QStringLiteral("4D"), QColor(0x6a1b9a)));
    imgArsiv_ = badgeLabel(fileGroup_, "imgArsiv", KindBadge(QStringLiteral("ARŞİVDE"), QColor(0x8d6e63)));
    for (QLabel *mark : {imHizmet_, imMalAlimi_, im4D_, imgArsiv_})
        marks->addWidget(mark);
    marks->addStretch();
    body->addLayout(marks);
    layout->addWidget(fileGroup_);

    paymentGroup_ = addGroup("dxNavBar1Group3Control", QStringLiteral("Aktif Hakediş"), body);
    hakedisNo_ = addValue(body, "LblHakedisNo", QStringLiteral("Hakediş No"));
    hakedisTarihleri_ = addValue(body, "LblHakedisTarihleri", QStringLiteral("Başlama - Bitiş"));
    imgKilit_ = badgeLabel(paymentGroup_, "imgKilit", KindBadge(QStringLiteral("KİLİTLİ"), QColor(0xc62828)));
    body->addWidget(imgKilit_);
    lblDevamEdenIs_ =
        new QLabel(QStringLiteral("Devam Eden İş olarak tanımlanmıştır."), paymentGroup_);
    lblDevamEdenIs_->setObjectName(QStringLiteral("LblDevamEdenIs"));
    lblDevamEdenIs_->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    lblDevamEdenIs_->setWordWrap(true);
    lblDevamEdenIs_->setVisible(false);
    body->addWidget(lblDevamEdenIs_);
    layout->addWidget(paymentGroup_);

    institutionGroup_ = addGroup("dxNavBar1Group5", QString(), body);
    // addGroup names the header after the group with "Header" added; the lookup relies on that
    // name and would give null if the two differed.
    institutionCaption_ =
        institutionGroup_->findChild<QLabel *>(QStringLiteral("dxNavBar1Group5Header"));
    institutionLogo_ = new QLabel(institutionGroup_);
    institutionLogo_->setObjectName(QStringLiteral("ImgKurumLogo"));
    institutionLogo_->setAlignment(Qt::AlignCenter);
    body->addWidget(institutionLogo_, 1);
    // The group stays hidden until setInstitutionLogo receives a picture.
    institutionGroup_->setVisible(false);
    layout->addWidget(institutionGroup_);
    layout->addStretch();

    // Comes last because it writes to labels created above.
    showSession();
}

// Creates a framed group with a header and hands back two things: the frame as the result and,
// through the reference, the layout that takes its contents.
QFrame *NavigationPanel::addGroup(const char *name, const QString &caption, QVBoxLayout *&body)
{
    auto *group = new QFrame(this);
    group->setObjectName(QString::fromLatin1(name));
    group->setProperty("navGroup", true);
    auto *outer = new QVBoxLayout(group);
    outer->setContentsMargins(0, 0, 0, 6);
    outer->setSpacing(2);
    auto *header = new QLabel(caption, group);
    header->setObjectName(QString::fromLatin1(name) + QStringLiteral("Header"));
    header->setProperty("navHeader", true);
    outer->addWidget(header);
    body = new QVBoxLayout;
    body->setContentsMargins(8, 2, 8, 0);
    body->setSpacing(1);
    outer->addLayout(body);
    // The filter lets the panel see clicks on a plain QFrame, which has no click signal of its
    // own.
    group->installEventFilter(this);
    return group;
}

QLabel *NavigationPanel::addValue(QVBoxLayout *body, const char *name, const QString &caption)
{
    // Created without a parent: adding it to the body, which already belongs to the group, makes
    // the group frame its parent.
    auto *title = new QLabel(caption);
    title->setProperty("navCaption", true);
    auto *value = new QLabel;
    value->setObjectName(QString::fromLatin1(name));
    value->setProperty("navValue", true);
    // Without text interaction the label leaves mouse events unhandled, so a click on a value goes
    // on to the group frame and its filter.
    value->setTextInteractionFlags(Qt::NoTextInteraction);
    body->addWidget(title);
    body->addWidget(value);
    return value;
}

// Reacts to the release of any mouse button. The institution group is watched too but sends no
// signal, and the event goes on to the base class in either case.
bool NavigationPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == fileGroup_)
            emit fileGroupClicked();
        else if (watched == paymentGroup_)
            emit paymentGroupClicked();
    }
    return QFrame::eventFilter(watched, event);
}

void NavigationPanel::showSession()
{
    // An ID of 0 or below means that nothing is active. File and payment are tested separately,
    // and without one its main label says so while the others are cleared.
    const bool file = gDosyaID > 0;
    isinAdi_->setText(file ? gIsinAdi : QStringLiteral("Aktif dosya yok"));
    ihaleTarihi_->setText(file ? dateText(gIhaleTarihi) : QString());
    sozlesme_->setText(file ? dateText(gSozlesmeTarihi) : QString());
    bedel_->setText(file
                        ? FormatNumber(NumberFormatMask(2), gSozlesmeBedeli) + QStringLiteral(" TL")
                        : QString());
    dosyaNo_->setText(file ? gDosyaNo : QString());
    const bool payment = gHakedisID > 0;
    hakedisNo_->setText(payment ? gHakedisNo : QStringLiteral("Aktif hakediş yok"));
    // An invalid date leaves its side of the dash blank.
    hakedisTarihleri_->setText(payment ? dateText(gHakedisBasTarihi) + QStringLiteral(" - ") +
                                             dateText(gHakedisBitTarihi)
                                       : QString());
}

void NavigationPanel::showFileKind(const FileKindDisplay &kind)
{
    lbIhaleTuru_->setText(kind.tenderText);
    lbSozlesmeTipi_->setText(kind.contractText);
    imHizmet_->setVisible(false);
    // At most one of these marks shows: goods turns on imMalAlimi_, service turns on im4D_, and
    // any other picture value leaves them all hidden.
    imMalAlimi_->setVisible(kind.picture == FileKindDisplay::GoodsPicture);
    im4D_->setVisible(kind.picture == FileKindDisplay::ServicePicture);
}

void NavigationPanel::showArchived(bool archived)
{
    imgArsiv_->setVisible(archived);
}

void NavigationPanel::showPaymentMarks(bool locked, bool ongoingWork, int groupHeight)
{
    imgKilit_->setVisible(locked);
    lblDevamEdenIs_->setVisible(ongoingWork);
    // This is only a minimum, so the group can still grow when its contents need more room.
    paymentGroup_->setMinimumHeight(groupHeight);
}

void NavigationPanel::setInstitutionCaption(const QString &caption)
{
    institutionCaption_->setText(caption);
}

void NavigationPanel::setInstitutionLogo(const QPixmap &logo)
{
    // Without a logo the whole group disappears, its caption included.
    if (logo.isNull()) {
        institutionGroup_->setVisible(false);
        return;
    }
    institutionGroup_->setVisible(true);
    // Uses the room left below the group's top edge, at most 250 and at least 80. With a panel 700
    // high and the group at 400, 287 is cut to 250; with the group at 640, 47 is raised to 80.
    const int height = qMin(250, this->height() - institutionGroup_->y() - 13);
    institutionGroup_->setFixedHeight(qMax(height, 80));
    // The picture is fitted into a box 230 wide and 40 less than the group's height, so 210 high
    // in a group of 250, without distorting it.
    institutionLogo_->setPixmap(logo.scaled(kPanelWidth - 40, qMax(height, 80) - 40,
                                            Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
