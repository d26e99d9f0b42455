#pragma once

#include "data/UObjBase.h"

#include <QString>

// The facility's price list as the price send carries it: the columns of PREZZI by name
// (the junior suites' without the underscore after J), with the facility code, which the
// send leaves empty, and the time of the send.
class TPrezzoObj {
public:
    // Writes the 41 members into aData under their own names, in this order; a null value
    // leaves its key unset.
    void Save(rpc::Record& aData) const;

    QString CodStruttura;
    TNullDouble SUITES_NB_MIN;
    TNullDouble SUITES_NB_MAX;
    TNullDouble SUITES_CB_MIN;
    TNullDouble SUITES_CB_MAX;
    TNullDouble JSUITES_NB_MIN;
    TNullDouble JSUITES_NB_MAX;
    TNullDouble JSUITES_CB_MIN;
    TNullDouble JSUITES_CB_MAX;
    TNullDouble DOPPIE_NB_MIN;
    TNullDouble DOPPIE_NB_MAX;
    TNullDouble DOPPIE_CB_MIN;
    TNullDouble DOPPIE_CB_MAX;
    TNullDouble DSINGOLE_NB_MIN;
    TNullDouble DSINGOLE_NB_MAX;
    TNullDouble DSINGOLE_CB_MIN;
    TNullDouble DSINGOLE_CB_MAX;
    TNullDouble SINGOLE_NB_MIN;
    TNullDouble SINGOLE_NB_MAX;
    TNullDouble SINGOLE_CB_MIN;
    TNullDouble SINGOLE_CB_MAX;
    TNullDouble APPART_NB_MIN;
    TNullDouble APPART_NB_MAX;
    TNullDouble APPART_CB_MIN;
    TNullDouble APPART_CB_MAX;
    TNullDouble PENS_MEZZA_NB_MIN;
    TNullDouble PENS_MEZZA_NB_MAX;
    TNullDouble PENS_MEZZA_CB_MIN;
    TNullDouble PENS_MEZZA_CB_MAX;
    TNullDouble PENS_COMPL_NB_MIN;
    TNullDouble PENS_COMPL_NB_MAX;
    TNullDouble PENS_COMPL_CB_MIN;
    TNullDouble PENS_COMPL_CB_MAX;
    TNullDouble IMP_PRANZO;
    TNullDouble IMP_CENA;
    TNullDouble IMP_PRIMACOLAZ;
    bool COLAZIONE_INCLUSA = false;
    TNullDouble AP_LETTO_AGG_DOPPIA;
    TNullDouble AP_LETTO_AGG_SINGOLA;
    TNullDouble AP_LETTO_AGG_APPART;
    TNullDate DATA_INVIO;
};
