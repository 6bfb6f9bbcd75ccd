#pragma once
// The bank slips of a store-credit sale: one per "CR" or "RN" line of the workstation. On the first
// issue of a document the slips are numbered from the collection account's counter in one transaction
// before anything prints: the document is claimed (contdocs.nrboletobancario written while it is still
// empty), the counter raised by the number of slips in one statement, each instalment of the customer's
// credit marked by its own key (document and instalment number, bloquete still empty). A workstation
// that loses the claim to another reissues the other's numbers. A reissue writes nothing.
//
//   auto conta = printing::contaDosBoletos(c, filial);        // Falta / NaoEncontrada / the account
//   auto n = printing::numerarBoletosVenda(c, *conta.conta, ip, documento, producao);
//   printing::imprimirPeloComponente(...) / printing::loteLaser(...)

#include "banking/ComponenteCobranca.h"
#include "banking/Contas.h"
#include "banking/LoteBoleto.h"
#include "core/Parametros.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <optional>

namespace printing {

// How the branch's parameters have the slips produced.
enum class ProducaoBoleto {
    Componente, // boletobancario "S" and boletocobrebemX "S": the collection component prints them
    Laser,      // boletobancario "S": the program's own laser slips
    Formulario, // boletobancario "N": pre-printed forms of banks 001 and 104 on the text printer
};
ProducaoBoleto producaoBoleto(const LinhaParametros& cf);

// The branch's collection account: none chosen (filiais.conta empty), one that contasbanco does not
// have, or the account.
struct ContaDosBoletos {
    enum class Situacao { Falta, NaoEncontrada, Ok } situacao = Situacao::Falta;
    banking::ContaBancaria conta;
};
ContaDosBoletos contaDosBoletos(Connection& c, const QString& filial);

QString perguntaSemConta();      // the question for a branch without an account
QString mensagemContaNaoExiste(); // the error for an account contasbanco does not have

// The instalment lines the slips are printed from: "CR" and "RN", by due date and type.
DataSet parcelasBoleto(Connection& c, const QString& ip);

struct NumeracaoBoletos {
    qint64 S = 0;             // the first sequence number
    bool primeiraEmissao = false;
    DataSet parcelas;          // the slips' lines
    QStringList bloquetes;     // the slip number each instalment was marked with, line by line
    banking::ContaBancaria conta; // the account the slips are of: the one that numbered them
};

// Numbers (first issue) or renumbers (reissue) the slips of the document from its lines on workstation
// ip. The instalments are marked with S + k (laser, forms) or S + k + 1 (component), at least 5 digits,
// with the account that numbered them; a reissue prints them on that account. Database errors are
// thrown, and then nothing is written.
NumeracaoBoletos numerarBoletosVenda(Connection& c, const banking::ContaBancaria& conta, const QString& ip,
                                     int documento, ProducaoBoleto producao);

// The component road: the account's properties (as the collection gives them), one document per line
// with the number its instalment was marked with, ImprimeBoletos.
struct SacadoBoleto {
    QString nome, cpf, cnpj, endereco, numero, bairro, cidade, estado, cep, codigo;
};
SacadoBoleto sacadoDe(const DataSet& cliente);
void imprimirPeloComponente(banking::ComponenteCobranca& comp, const banking::ContaBancaria& conta,
                            const NumeracaoBoletos& n, const SacadoBoleto& sacado, const LinhaParametros& cf,
                            const QString& nomeCedente, const QString& cnpjCedente);

// The laser road's batch: header from the account and the company, the discount text of the first
// instalment, one record per line numbered CalculaNossoNumero(S + k).
banking::LoteBoletos loteLaser(const banking::ContaBancaria& conta, const NumeracaoBoletos& n,
                               const SacadoBoleto& sacado, const QString& nomeCedente, const LinhaParametros& cf);

// The text added to the instructions for the account's discount on the first instalment ("" without one).
QString textoDesconto(const banking::ContaBancaria& conta, const DataSet& parcelas);

} // namespace printing
