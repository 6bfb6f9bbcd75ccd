#pragma once
// The openers of the document list, one function each: the main menu's "Relação de Documentos"
// (Action81, filter tab), the cash desk's F8 (the same) and F4 (today's documents of the operator,
// filter tab disabled), the cash report and the open tills (today's documents of glb_operador, the
// report's not concluded ones while its warning shows), and the reprint of one document on a list that
// is never shown (the reprint terminal, the customer statement). The items of an old document.
//
//   documentos::abrirDocumentos(this);

#include "platform/db/DataSet.h"

#include <QDate>

namespace acesso {
class MenuPrincipal;
}
class QWidget;

namespace documentos {

void abrirDocumentos(QWidget* pai);
void abrirDocumentosHoje(QWidget* pai);
// The cash report's and the open tills' list: today's documents of glb_operador in glb_filial.
void abrirDocumentosCaixa(QWidget* pai, bool podeExcluir, bool soNaoConcluidos);
// The list as a picker: every operator's documents of the working date in glb_filial, filtered at
// once; the document current when it closes (0 when the list is empty).
int escolherDocumento(QWidget* pai);
// The list as the delivery manifest's picker: the operator's documents of the working date in
// glb_filial, filtered at once, its manifest toggle (F2) putting documents on manifest `numeroRomaneio`;
// the document current when it closes (0 when the list is empty).
int escolherDocumentoRomaneio(QWidget* pai, qint64 numeroRomaneio);
// Every paper of the document ("Todos..."), on a list loaded with it and never shown.
void reimprimirDocumento(QWidget* pai, int documento);
// The same papers offered at the end of a posting that made the document (the credit sale): the list's
// reprint itself, without the reprint right the menu entry asks for.
void oferecerImpressosDocumento(QWidget* pai, int documento);
// The items of a document six months old or more; the list's rows and current row carry its header.
void abrirItensAntigos(QWidget* pai, int documento, const QDate& data, const DataSet& docs, int linha);

// "Relação de Documentos" (Action81) and "K - &Ver Histórico de Compra de um Cliente" (HistoricoCompra) of
// the main menu.
void registrarMenu(acesso::MenuPrincipal& menu, QWidget* pai);

} // namespace documentos
