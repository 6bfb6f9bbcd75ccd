#pragma once
// The credit windows on the main window and for the other subsystems: the black list ("&Lista Negra"),
// the mobile collection ("R&ecebimento mobile", Action135), the daily receivables statement
// ("C&rediário: Extrato diário", Action58), the contract templates ("C&ontratos", Action105), the
// contract printer ("Co&ntrato", Action67), the service debit generator the customer list opens and
// the sale contract the checkout, the document list and the customer list open; "Recebimento alterar valor
// parcela" (recebimentoParcela, hidden in the standard layout), the instalment receiving screen.
//
//   credito::registrarMenu(*m.menu, &m);   // in the main window's registrations

#include <QtGlobal>

class QWidget;
namespace acesso {
class MenuPrincipal;
}

namespace credito {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela);

// Each window created over `dono`, shown modally and released.
void abrirGeradorDebitos(QWidget* dono);
void abrirListaNegra(QWidget* dono);
void abrirContRecebimento(QWidget* dono);
void abrirExtratoDiario(QWidget* dono);
void abrirContratosCli(QWidget* dono);
void abrirRecebimentoParcelas(QWidget* dono);
// The contract printer: documento 0 leaves the document to the operator; otherwise it is shown and
// locked (the checkout's and the document list's sale).
void abrirContrato(QWidget* dono, qint64 documento = 0);
// The contract of a customer without a document (the customer list's "Con&tratos").
void abrirContratoCliente(QWidget* dono, qint64 codigo);
// Whether a contract template exists (the sale's question is asked only then).
bool existeContrato();

} // namespace credito
