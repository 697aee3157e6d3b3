#pragma once

#include <QHeaderView>
#include <QList>

// A grid header of two rows: band captions over groups of adjacent columns,
// the column captions below them.
class BandedHeader : public QHeaderView
{
    Q_OBJECT
public:
    struct Band
    {
        QString caption;     // empty: an untitled band
        QList<int> sections; // logical columns, adjacent on screen
    };

    explicit BandedHeader(QWidget *parent = nullptr);

    void setBands(const QList<Band> &bands);
    const QList<Band> &bands() const { return bands_; }

    // Captions turned by 90 degrees, read bottom-up, for narrow columns
    // under long captions; the caption row is then height pixels high.
    void setVerticalCaptions(bool vertical, int height = 85);
    bool verticalCaptions() const { return vertical_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int bandHeight() const;

    QList<Band> bands_;
    bool vertical_ = false;
    int captionHeight_ = 0;
};
