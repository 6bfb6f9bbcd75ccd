#pragma once
// The windows of other subsystems that the invoice entry opens, filled by app/ at start-up
// (app::instalarServicosNotas). Each answers the row chosen (one row), or an empty data set when the
// operator chose nothing. Left empty while not installed: the button that opens it is disabled.

#include "platform/db/DataSet.h"

#include <functional>

class QWidget;

namespace notas {

struct TelasExternas {
    // The CFOP register as a picker: the chosen nfoperacao row (codigo, descricao, tipo, geraicms,
    // tributacao).
    std::function<DataSet(QWidget*)> escolherOperacao;
    // The supplier register as a picker: the chosen fornecedores row.
    std::function<DataSet(QWidget*)> escolherFornecedor;
    // The NF-e queue monitor and the NF-e export, offered once an NF-e is queued (empty until they are
    // built: nothing opens).
    std::function<void(QWidget*)> monitorNFe;
    std::function<void(QWidget*)> exportarNFe;
    // The list of posted transfers between branches, shown modally to look a transfer number up
    // (the import window's "&Ver Transf"); it hands nothing back.
    std::function<void(QWidget*)> transferenciasFinalizadas;
    // The editor of the workstation's pending payment lines, with the bank-slip number per line (the
    // payment page's "&Alterar Pagamento").
    std::function<void(QWidget*)> alterarPagamentos;
    // The carrier register, shown modally (the transport page's "Cadastro de transportadoras").
    std::function<void(QWidget*)> cadastroTransportadoras;
};

TelasExternas& telasExternas();

} // namespace notas
