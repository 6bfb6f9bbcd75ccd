/*
 * Looks a customer up and gathers his figures into one ConsultaRegistro, query by query. The first
 * query finds every row related to the text, and the second picks the customer himself; either may
 * come back empty, and the function then returns early with its two flags telling how far it got.
 * From there on the queries run on the code, CPF and branch rather than on the typed text. The
 * call is not read-only, since it refreshes the customer's interest before the credit is summed.
 */
#include "customers/Registro.h"

#include "customers/Fidelidade.h"
#include "platform/db/Connection.h"

namespace clientes {

QString colunaDeBusca(const QString& texto)
{
    // Only the length decides; the characters are not checked, so any 11-character text is
    // searched as a CPF.
    if (texto.size() == 11)
        return QStringLiteral("cpf");
    if (texto.size() == 14)
        return QStringLiteral("cnpj");
    return QStringLiteral("codigo");
}

ConsultaRegistro consultarRegistro(Connection& c, const QString& filial, const QString& texto, ModoConsulta modo,
                                   const credito::Juros& juros, const RegraFidelidade& regra)
{
    ConsultaRegistro r;
    // The column comes from the fixed list above; the text is always bound.
    const QString coluna = colunaDeBusca(texto);
    const Params pt{{QStringLiteral("t"), texto}};
    const DataSet todos = c.select(
        QStringLiteral("select * from clientes where %1 = :t or cpfconj = :t or cpfavalista = :t").arg(coluna), pt);
    if (todos.isEmpty())
        return r;
    r.algumEncontrado = true;
    for (int i = 0; i < todos.recordCount(); ++i) {
        const QString cod = todos.field(i, QStringLiteral("codigo")).asString();
        // In a CPF or CNPJ search the customer's own row is listed too, because its code is not
        // the text typed.
        if (cod != texto)
            r.relacionados << cod + QStringLiteral(" - ") + todos.field(i, QStringLiteral("nome")).asString();
    }

    // Searched again without the spouse and guarantor columns: a text found only there leaves
    // algumEncontrado true and encontrado false.
    r.cliente = c.select(QStringLiteral("select * from clientes where %1 = :t limit 1").arg(coluna), pt);
    if (r.cliente.isEmpty())
        return r;
    r.encontrado = true;
    auto campo = [&](const char* n) { return r.cliente.field(0, QString::fromLatin1(n)); };
    r.codigo = campo("codigo").asInteger();
    r.nome = campo("nome").asString();
    r.telefone = campo("telefone").asString();
    r.cidade = campo("cidade").asString();
    r.datacadastro = campo("datacadastro").asDate();
    r.saldo = campo("credito").asCurrency() - campo("debito").asCurrency();
    r.pontos = pontosFidelidade(campo("valorcartaofidelidade").asCurrency(), regra.valorPorPasso, regra.pontosPorPasso);
    // A fallback from the customer's row; the latest contdocs document replaces it below.
    r.dataUltimaCompra = campo("ultcompra").asDate();

    const Params pc{{QStringLiteral("c"), r.codigo}};
    credito::atualizarJuros(c, r.codigo, juros);
    // A sum over no rows is null in SQL, so coalesce turns it into 0 here and in the sums below.
    r.crediario = Currency::fromString(c.scalar(QStringLiteral("select coalesce(sum(valoratual), 0) from "
                                                               "crmovclientes where codigo = :c and valoratual > 0"),
                                                pc)
                                           .toString());

    // Cheques are matched by CPF and branch, not by customer code.
    const Params pch{{QStringLiteral("f"), filial}, {QStringLiteral("cpf"), campo("cpf").asString()}};
    r.cheques = Currency::fromString(c.scalar(QStringLiteral("select coalesce(sum(valorcheque), 0) from cheques "
                                                             "where codigofilial = :f and cpf = :cpf "
                                                             "and vencimento >= current_date"),
                                              pch)
                                         .toString());
    r.chequesDevolvidos = c.scalar(QStringLiteral("select count(cheque) from cheques where codigofilial = :f "
                                                  "and cpf = :cpf and semfundo = 'S'"),
                                   pch)
                              .toLongLong();

    const DataSet ultimo = c.select(QStringLiteral("select total, data, codigofilial from contdocs "
                                                   "where codigocliente = :c order by data desc limit 1"),
                                    pc);
    if (!ultimo.isEmpty()) {
        r.valorUltimaCompra = ultimo.field(0, QStringLiteral("total")).asCurrency();
        r.dataUltimaCompra = ultimo.field(0, QStringLiteral("data")).asDate();
        r.filialUltimaCompra = ultimo.field(0, QStringLiteral("codigofilial")).asString();
    }
    // By the customer's code, or by the loyalty card (contdocs.cartaofidelidade holds the code as text).
    const QString onde = modo == ModoConsulta::Codigo ? QStringLiteral(" where codigocliente = :c")
                                                      : QStringLiteral(" where cartaofidelidade = :k");
    // The bound name has to match the placeholder chosen in onde: :c takes the number, :k the code
    // as text.
    const Params pm = modo == ModoConsulta::Codigo ? Params{{QStringLiteral("c"), r.codigo}}
                                                   : Params{{QStringLiteral("k"), QString::number(r.codigo)}};
    r.frequencia = c.scalar(QStringLiteral("select count(1) from contdocs") + onde, pm).toLongLong();
    // The count includes receipts and renegotiations; the sum leaves them out.
    const Currency soma = Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(total), 0) from contdocs") + onde +
                     QStringLiteral(" and dpfinanceiro <> 'Recebimento' and tipopagamento <> 'RN'"),
                 pm)
            .toString());
    // Sales of 100.00 and 200.00 plus one receipt give a sum of 300.00 over 3 documents, an
    // average of 100.00. With no document the division is skipped and valorMedio stays empty.
    if (r.frequencia > 0)
        r.valorMedio = soma / r.frequencia;

    const DataSet foto = c.select(QStringLiteral("select fotocli from clientesfoto where codcli = :c limit 1"), pc);
    if (!foto.isEmpty())
        r.foto = foto.field(0, QStringLiteral("fotocli")).asBytes();
    return r;
}

} // namespace clientes
