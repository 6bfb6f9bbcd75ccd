#pragma once
// What the customer register offers the other subsystems, and the windows of other subsystems that the
// record opens from its "+" buttons. app/ fills both at start-up (app::instalarServicosClientes); a
// service not installed throws servico::NaoInstalado naming itself.
//
//   const auto r = clientes::servicos().escolherCliente(this, {clientes::PreCarga::Nome, "SIL", 20});
//   if (r.escolhido) {
//       txtcodcli->setText(r.cliente.field(0, "codigo").asString());
//       txtnome->setText(r.cliente.field(0, "nome").asString());
//   }

#include "core/Servico.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <functional>

class QWidget;

namespace clientes {

// What the caller puts in the list before showing it: the customers of one code, or whose name begins
// with a text; at most `limite` rows. Values only: the list binds them.
struct PreCarga {
    enum Tipo { Nenhuma, Codigo, Nome };
    Tipo tipo = Nenhuma;
    QString valor;
    int limite = 20;
};

// The picker's answer. Esc and "Fechar" also leave a customer chosen (the list's current row), as the
// list always did; `escolhido` tells a choice (Enter on the grid or in the search box) from a
// cancellation. `cliente` is the chosen customer's full row (one row, every column of clientes), empty
// when the list was empty.
struct ClienteEscolhido {
    bool escolhido = false;
    DataSet cliente;
    bool vazio() const { return cliente.isEmpty(); }
};

struct Servicos {
    // The customer list as a picker, shown over the parent.
    std::function<ClienteEscolhido(QWidget*, const PreCarga&)> escolherCliente =
        servico::ausente<ClienteEscolhido(QWidget*, const PreCarga&)>("clientes: escolher cliente");
    // The dependant who is buying for a customer (code, name): the question "Escolher dependente ? " and
    // the dependants window as chooser; the chosen dependant's name, empty when none was chosen.
    std::function<QString(QWidget*, qint64, const QString&)> escolherDependente =
        servico::ausente<QString(QWidget*, qint64, const QString&)>("clientes: escolher dependente");
};

Servicos& servicos();

// The registers of other subsystems behind the customer record's "+" buttons, each shown modally and
// maintaining its table. Left empty while not installed: the button then opens nothing.
struct TelasReferencia {
    std::function<void(QWidget*)> situacoes;  // customer situations (situacaocli)
    std::function<void(QWidget*)> profissoes; // professions (profissao)
    std::function<void(QWidget*)> areas;      // areas (areas)
    std::function<void(QWidget*)> servicos;   // services (servicos)
    // The customer's credit statement for a customer's full row ("&Débitos" of the list).
    std::function<void(QWidget*, const DataSet&)> extrato;
    // The customer's paid instalments for his full row ("Documentos Pa&gos" of the list), shown modally.
    std::function<void(QWidget*, const DataSet&)> docsPagos;
    // The company look-up at the federal revenue, shown modally: the company's boxes as the operator
    // left them (an empty name: nothing to copy).
    struct DadosEmpresa {
        QString nome, cnpj, endereco, numero, cep, bairro, municipio, uf;
    };
    std::function<DadosEmpresa(QWidget*)> receita;
    // The customer's cheques to receive, or (devolvidos) his returned cheques of any date, shown
    // modally (code, name).
    std::function<void(QWidget*, qint64, const QString&, bool devolvidos)> cheques;
    // The customer's open credit entries ("Ver Haver"), and a new credit for him ("Lançar Haver":
    // code, name, the branch box's text).
    std::function<void(QWidget*, qint64)> verHaver;
    std::function<void(QWidget*, qint64, const QString&, const QString&)> lancarHaver;
    // The customer's products awaiting pick-up (his name).
    std::function<void(QWidget*, const QString&)> aEntregar;
    // The month's service-contract debits ("Gerador de &Débitos"), shown modally.
    std::function<void(QWidget*)> geradorDebitos;
    // The contract printer in customer mode (no document) for the customer of that code ("Con&tratos").
    std::function<void(QWidget*, qint64)> contratos;
    // A credit sale or loan for the customer (his full row, the department "Crediario", "Emprestimo DH"
    // or "Emprestimo CH", the banner), and the factoring batch for him; both shown modally.
    std::function<void(QWidget*, const DataSet&, const QString&, const QString&)> lancamentoCredito;
    std::function<void(QWidget*, const DataSet&)> factoring;
};

TelasReferencia& telasReferencia();

} // namespace clientes
