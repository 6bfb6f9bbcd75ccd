#pragma once
// The form letters laid out: on the text printer (66 lines of 80 columns, accents removed, the branch
// as page head, statement and protocol on fixed lines) and in high quality (A4 pages in centimetres,
// the logo, centred titles, the collection letters' foot "Página n de m").

#include "customers/Cartas.h"
#include "platform/report/Document.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace clientes {

struct LayoutCarta {
    TipoCarta tipo = TipoCarta::Aniversario;
    bool remetente = true;
    bool destinatario = true;
    bool extrato = false;
    bool protocolo = true;
    bool fonteMaior = false;       // high-quality collection letters: 16 points instead of 9
    bool enderecoCobranca = false; // sender from the branch's collection name and address
    QString origem;                // the customer list's branch choice as shown
    QDate data;                    // the working date of the text page head
    QDateTime impressao;           // the high-quality foot's date and time
};

// `filial`: the logged-in branch's filiais row.
report::TextReport cartasTexto(const Cartas& cartas, const DataSet& filial, const LayoutCarta& l);
// `logo`: the bytes of the logo picture (empty or no picture: the rectangle stays empty).
report::Document cartasAltaQualidade(const Cartas& cartas, const DataSet& filial, const LayoutCarta& l,
                                     const QByteArray& logo);

} // namespace clientes
