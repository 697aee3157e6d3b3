#pragma once

#include <QColor>
#include <QHeaderView>
#include <QList>

#include <functional>

// A grid header of band captions over groups of adjacent columns, the column
// captions below them. Bands may stand in several rows, a band of an upper
// row over the bands of the rows below it; a band may reach down over
// several rows where no band stands beneath it.
class BandedHeader : public QHeaderView
{
    Q_OBJECT
public:
    struct Band
    {
        QString caption;     // empty: an untitled band
        QList<int> sections; // logical columns, adjacent on screen
        int row = 0;         // 0: the top row of bands
        int rowSpan = 1;
    };

    explicit BandedHeader(QWidget *parent = nullptr);

    void setBands(const QList<Band> &bands);
    const QList<Band> &bands() const { return bands_; }

    // Captions turned by 90 degrees, read bottom-up, for narrow columns
    // under long captions; the caption row is then height pixels high.
    void setVerticalCaptions(bool vertical, int height = 85);
    bool verticalCaptions() const { return vertical_; }

    // Sections the fill gives a colour are drawn flat in it, framed, with
    // the caption centred (the day headers of a timesheet); an invalid
    // colour keeps the ordinary header.
    using SectionFill = std::function<QColor(int logicalIndex)>;
    void setSectionFill(SectionFill fill);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    int bandRowHeight() const;
    int bandHeight() const;

    QList<Band> bands_;
    bool vertical_ = false;
    int captionHeight_ = 0;
    SectionFill fill_;
};
