#pragma once
// Who is working where: the operator, the branch and the workstation, passed as a value to the domain
// functions that write or read per operator, branch or workstation. Screens and app/ take it from the
// logged-in state with sessaoAtual(); tests build it by hand.

#include <QDate>
#include <QString>

struct Sessao {
    QString filial;         // branch code, 5 digits; head office "00001"
    QString operador;       // operator name
    QString estacao;        // workstation key (ecf.id, key of the work rows)
    QString grupo;          // company group
    QDate data;             // working date
    bool matriz = false;    // the branch is the head office
    QString tabelaProdutos; // "produtos" (head office) or "produtosfilial"

    // The product table of the branch, from the fixed list (never typed text).
    QString tabelaDeProdutos() const;
};

// The product table for a name from anywhere (a parameter, a row): "produtosfilial" when it names it
// (any case), else "produtos". The one place that turns a name into a product table.
QString tabelaProdutosValida(const QString& nome);
// The product table of a branch: "produtos" for the head office "00001", else "produtosfilial".
QString tabelaProdutosDaFilial(const QString& filial);

// The logged-in session, read from the globals (screens and app/ only).
Sessao sessaoAtual();
