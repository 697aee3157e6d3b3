#pragma once

#include "Decimal.h"

#include <functional>
#include <optional>

class QWidget;
class TFrmFiyatFarkiHizmet;

// Where the articles' own calculations join the service price-difference
// screen. Each is set once where the program is wired; an unset one leaves
// its tab disabled and its amount 0.
struct Madde5Result
{
    Decimal f1;                // the index-formula, e-communications or health amount
    std::optional<Decimal> pn; // Pn of a Madde 5a run of this payment
    Decimal yn, gn, mn;        // the current indices of the Y, G and M terms
    bool typedIndices = false; // they are a manual entry's (5a, MADDE5_123 3)
};

struct ServiceArticles
{
    // Madde 5 of the payment by its effective kind (1 5a, 2 5b, 3 5c). It may
    // report a missing index through the form's ReportMissingIndex.
    std::function<Madde5Result(TFrmFiyatFarkiHizmet &form, int kind)> madde5 = {};
    // The excise difference Fö.
    std::function<Decimal(TFrmFiyatFarkiHizmet &form)> excise = {};
    // The collective-agreement payroll difference when it is not typed.
    std::function<Decimal(TFrmFiyatFarkiHizmet &form)> payroll = {};
    // The labour items' pass of Madde 6, which stores each item's difference
    // into its rate row before the screen sums them.
    std::function<void(TFrmFiyatFarkiHizmet &form)> madde6 = {};
    // Before a print: the Madde 6 print tables rebuilt from the items'
    // results (the screen's M_Madde8Print and its companions).
    std::function<void(TFrmFiyatFarkiHizmet &form)> madde6Print = {};
    // Before a print: the excise totals put into the excise result tables.
    std::function<void(TFrmFiyatFarkiHizmet &form)> excisePrint = {};
    // Before a print of an e-communications payment: its print tables.
    std::function<void(TFrmFiyatFarkiHizmet &form)> madde5bPrint = {};
    // The page of a tab (ServiceTab), asked while the form is built; nullptr
    // keeps the disabled placeholder. A Madde 5a page sets the form's
    // EDMAHSUP_AVANS to its own advance box.
    std::function<QWidget *(TFrmFiyatFarkiHizmet &form, int tab)> page = {};
};

void SetServiceArticles(ServiceArticles articles);
const ServiceArticles &CurrentServiceArticles();
