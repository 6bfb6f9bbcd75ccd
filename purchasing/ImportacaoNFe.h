#pragma once
// The purchase entry made from the supplier's NF-e XML: the checks (access key, recipient, issuer,
// duplicate invoice, required item values), the supplier registered when no supplier has its CNPJ, the
// header and the items of a new open entry marked as imported, the supplier codes cleaned and mapped to
// own products through the dictionary, and the known products' data copied into the items. Everything
// is written in one transaction, or nothing.

#include "platform/db/Connection.h"
#include "purchasing/LeitorNFe.h"

#include <QString>

struct Sessao;

namespace importacaonfe {

// What the operator chose on the import form and the entry form holds.
struct Escolhas {
    QString filial;     // receiving branch, first 5 characters of the branch box
    QString cfop;       // entry CFOP, first 5 characters of the CFOP box
    QString operacao;   // entry form's operation (5)
    QString situacaoNF; // entry form's invoice situation (2)
};

enum class Resultado { Importada, ChaveIncorreta, OutraEmpresa, SemEmitente, Duplicada, ItemIncompleto };

struct Desfecho {
    Resultado resultado = Resultado::Importada;
    qint64 numero = 0;                 // the new entry
    bool fornecedorCadastrado = false; // the issuer was registered as a supplier
    QString mensagem;                  // the operator's message (empty for a silent end)
    QChar tipo = u'I';
};

// The message shown before the supplier is registered.
QString avisoFornecedorNovo();
// The supplier whose CNPJ has these digits (stored with or without punctuation); 0 when none.
qint64 fornecedorPorCnpj(Connection& c, const QString& cnpj);

// Imports the invoice read from the XML into the session's company. Throws DbError on a database error
// (nothing is then written).
Desfecho importar(Connection& c, const Sessao& s, const nfexml::NotaLida& nota, const Escolhas& e);

} // namespace importacaonfe
