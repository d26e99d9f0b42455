#pragma once

#include "data/UObjBase.h"

#include <QString>

// One room as the room send carries it: the columns of CAMERE by name, with the facility
// code and the room identifier, which the send leaves empty and 0, and the time of the send.
class TCameraObj {
public:
    // Writes the 51 members into aData under their own names, in this order; a null value
    // leaves its key unset.
    void Save(rpc::Record& aData) const;

    QString CODSTRUTTURA;
    qint32 ID = 0;
    QString PIANO;
    QString CAMERA_N;
    QString CAMERA_TIPO;
    TNullInt N_POSTI_LETTO;
    TNullInt N_POSTI_LETTO_AGG;
    bool VANO_SOGGIORNO = false;
    TNullInt N_LETTI_VANO_SOGGIORNO;
    bool BAGNO_PRIV_COMPL = false;
    TNullDouble PREZZO_MIN;
    TNullDouble PREZZO_MAX;
    bool ARIA_CONDIZIONATA = false;
    bool ASCIUGACAPELLI = false;
    bool CASSETTA_DI_SICUREZZA = false;
    bool FRIGO_BAR = false;
    bool INSONORIZZAZIONE = false;
    bool PRESA_PC = false;
    bool RADIO_FILODIFF = false;
    bool SERVIZI_WIFI = false;
    bool TELEFONO_CHIAMATA_DIR = false;
    bool TELEFONO_NO_ESTERNO = false;
    bool TELEVISORE = false;
    bool VASCA_IDROMASSAGGIO = false;
    QString TIPO_UNITA_ABIT;
    QString INDIRIZZO;
    TNullInt N_CAMERE_PERNOTTAMENTO;
    bool CUCINA_VANO_SEPARATO = false;
    bool ANGOLO_COTTURA = false;
    TNullDouble PREZZO_GIORNO_MIN;
    TNullDouble PREZZO_GIORNO_MAX;
    TNullDouble PREZZO_SETTIM_MIN;
    TNullDouble PREZZO_SETTIM_MAX;
    TNullDouble PREZZO_MESE_MIN;
    TNullDouble PREZZO_MESE_MAX;
    bool PARCHEGGIO_CUSTODITO = false;
    bool PARCO_GIARDINO = false;
    bool TELEFONO = false;
    TNullInt CAMERE_PER_PERNOTTAMENTO;
    bool CUCINA_SOGGIORNO_VANO_DIST = false;
    bool CUCINA_SOGGIORNO_VANO_PERNOT = false;
    bool CUCINA_VANO_PERNOT = false;
    bool SALOTTO_VANO_SEPARATO = false;
    bool RISCALDAMENTO = false;
    TNullDouble AUMENTO_PERC_LETTO_AGG;
    TNullDouble PREZZO_MEZZA_PENSIONE;
    TNullDouble PREZZO_PENSIONE_COMPLETA;
    bool COLAZIONE_COMPRESA = false;
    TNullDouble COLAZIONE_IMPORTO;
    bool SALOTTO_PERMANENTE = false;
    TNullDate DATA_INVIO;
};
