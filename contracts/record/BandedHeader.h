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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int bandHeight() const;

    QList<Band> bands_;
};
