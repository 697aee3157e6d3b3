#pragma once

#include <QString>

// The choices of "Hakediş İcmal Raporu Seçenekleri" and the payment-summary
// form they print. The setters keep the choices consistent the way the box
// shows them.
class SummaryOptions
{
public:
    bool kase() const { return kase_; }
    bool ffColumn() const { return ffColumn_; }
    bool ffAmount() const { return ffAmount_; } // "Evet"; "Hayır" is its negation
    bool allPayments() const { return allPayments_; }

    // Ticking either unticks "Tüm Hakedişler Basılsın".
    void setKase(bool on);
    void setFfColumn(bool on);
    void setFfAmount(bool yes) { ffAmount_ = yes; }
    // Ticking it unticks the other two.
    void setAllPayments(bool on);
    void reset() { *this = SummaryOptions(); }

    // RAPOR_NO of the form to print.
    QString reportNo() const;
    bool printsAllPayments() const { return allPayments_; }

private:
    bool kase_ = false;
    bool ffColumn_ = true;
    bool ffAmount_ = true;
    bool allPayments_ = false;
};
