/*
 * Moves the sale in the workstation's work tables (vendas, caixas) into the stored pre-sale tables
 * and empties the work rows. One attempt checks the items under a lock, writes the header to
 * obtain or confirm the number, stamps the work rows, copies them and then deletes them, all in a
 * single transaction. The order matters: the stamping needs the number, and the copy must come
 * after the stamping and before the deletion. gravarPreVenda repeats the whole attempt when it
 * meets a conflict.
 */
#include "pos/PreVenda.h"

#include "core/SqlHeads.h"
#include "pos/GravacaoVenda.h"
#include "pos/VendaAtual.h"
#include "platform/db/Retentativa.h"

#include <QVariant>

namespace pos {

namespace {

// An invalid date becomes an empty QVariant, which is bound as SQL null.
QVariant dataPreVenda(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Gives null, not an empty text, when the value does not apply.
QVariant textoOuNulo(bool presente, const QString& texto)
{
    return presente ? QVariant(texto) : QVariant();
}

// Parameters shared by the insert and the update of contprevendas, so each name here must appear
// in both statements. Longer texts are cut by left() before they are bound. The customer's name is
// null without store credit, and a blank return number becomes "0".
Params entregaPreVenda(const DadosPreVenda& d)
{
    return {{QStringLiteral("filial"), d.filial},
            {QStringLiteral("ip"), d.ip},
            {QStringLiteral("operador"), d.operador},
            {QStringLiteral("cliente"), textoOuNulo(d.comCrediario, d.nomeCliente.left(50))},
            {QStringLiteral("obs"), d.observacao.left(250)},
            {QStringLiteral("devolucao"), d.nrDevolucao.trimmed().isEmpty() ? QStringLiteral("0") : d.nrDevolucao},
            {QStringLiteral("responsavel"), d.responsavel.left(50)},
            {QStringLiteral("endereco"), d.endereco.left(50)},
            {QStringLiteral("numeroent"), d.numeroEntrega.left(10)},
            {QStringLiteral("cidade"), d.cidade.left(30)},
            {QStringLiteral("uf"), d.uf.left(2)},
            {QStringLiteral("cep"), d.cep.left(8)},
            {QStringLiteral("bairro"), d.bairro.left(30)},
            {QStringLiteral("dataent"), dataPreVenda(d.data)},
            {QStringLiteral("valor"), QVariant::fromValue(d.valor)},
            {QStringLiteral("vendedor"), d.vendedor.left(3)}};
}

// The items the desk registered for the pre-sale must all be there: the workstation's coupon row is
// locked (a second saving of the desk waits, then finds the rows gone) and its count compared with the
// work rows. A pre-sale with none, or with fewer than were registered, is not saved.
void conferirItens(Connection& c, const QString& ip)
{
    const Params porIp{{QStringLiteral("ip"), ip}};
    const qint64 registrados =
        c.scalar(QStringLiteral("select itens from vendascupom where id=:ip for update"), porIp).toLongLong();
    const qint64 linhas =
        c.scalar(QStringLiteral("select count(*) from vendas where id=:ip and nrcontrole<>0"), porIp).toLongLong();
    // More rows than registered are accepted, fewer are not: with 3 registered, 2 rows are refused
    // and 4 pass. No rows at all are refused even when the registered count is 0.
    if (linhas == 0 || linhas < registrados)
        throw DbError(0, preVendaSemItens(linhas, registrados));
}

// One complete attempt, returning the pre-sale's number. The transaction opens before
// conferirItens so that the lock taken there lasts until the commit; an exception on the way
// leaves the function before the commit is reached.
int gravarUmaVez(Connection& c, const DadosPreVenda& d)
{
    Transaction t(c);
    conferirItens(c, d.ip);
    int numero = d.numero;
    Params p = entregaPreVenda(d);
    p.push_back({QStringLiteral("totalpago"), QVariant::fromValue(d.totalPago)});
    if (d.nova) {
        // Without store credit the code is 0, matching the null name from entregaPreVenda.
        p.push_back({QStringLiteral("codcliente"), d.comCrediario ? d.codigoCliente : 0});
        // A blank hour is stored as 00:00:00 here but as null by the rewrite below, which
        // therefore clears an hour saved earlier.
        p.push_back({QStringLiteral("hora"), d.hora.trimmed().isEmpty() ? QStringLiteral("00:00:00") : d.hora});
        p.push_back({QStringLiteral("desconto"), QVariant::fromValue(d.desconto)});
        p.push_back({QStringLiteral("cartao"),
                     d.cartaoFidelidade.trimmed().isEmpty() ? QStringLiteral("0") : d.cartaoFidelidade});
        p.push_back({QStringLiteral("cupom"), d.nCupomFiscal});
        c.exec(QStringLiteral("insert into contprevendas (codigofilial,enderecoip,data,operador,codigocliente,cliente,"
                              "observacao,devolucao,responsavelreceber,enderecoentrega,numeroentrega,cidadeentrega,"
                              "estadoentrega,cepentrega,bairroentrega,horaentrega,dataentrega,valor,vendedor,desconto,"
                              "cartaofidelidade,ncupomfiscal,totalpago) values (:filial,:ip,current_date,:operador,"
                              ":codcliente,:cliente,:obs,:devolucao,:responsavel,:endereco,:numeroent,:cidade,:uf,:cep,"
                              ":bairro,:hora,:dataent,:valor,:vendedor,:desconto,:cartao,:cupom,:totalpago)"),
               p);
        // The key the server gave this insert, never "the newest pre-sale of the workstation".
        numero = int(c.scalar(QStringLiteral("select last_insert_id()")).toLongLong());
    } else {
        // The customer code, discount, loyalty card and coupon number of the pre-sale stay as saved.
        p.push_back({QStringLiteral("hora"), d.hora.trimmed().isEmpty() ? QVariant() : QVariant(d.hora)});
        p.push_back({QStringLiteral("numero"), numero});
        const qint64 n = c.exec(
            QStringLiteral("update contprevendas set codigofilial=:filial, enderecoip=:ip, data=current_date, "
                           "operador=:operador, cliente=:cliente, observacao=:obs, devolucao=:devolucao, "
                           "responsavelreceber=:responsavel, enderecoentrega=:endereco, numeroentrega=:numeroent, "
                           "cidadeentrega=:cidade, estadoentrega=:uf, cepentrega=:cep, bairroentrega=:bairro, "
                           "horaentrega=:hora, dataentrega=:dataent, valor=:valor, vendedor=:vendedor, "
                           "totalpago=:totalpago where numero=:numero"),
            p);
        if (n != 1)
            throw DbError(0, QStringLiteral("Pré-venda %1 não encontrada.").arg(numero));
    }

    const Params porIp{{QStringLiteral("ip"), d.ip}};
    // Stamps every payment line of the workstation with the number. The discount is set to zero on
    // all of them first, because gravarParcelas may have put it on the first row of a kind; the
    // next update then writes it on the line with the lowest inc, so a sum over the lines counts
    // it once.
    c.exec(QStringLiteral("update caixas set documento=:doc, vendedor=:vendedor, classe=:classe, operador=:operador, "
                          "vrdesconto=0, codigofilial=:filial where enderecoip=:ip"),
           {{QStringLiteral("doc"), numero},
            {QStringLiteral("vendedor"), d.vendedor.left(3)},
            {QStringLiteral("classe"), d.classe.left(4)},
            {QStringLiteral("operador"), d.operador},
            {QStringLiteral("filial"), d.filial},
            {QStringLiteral("ip"), d.ip}});
    // The discount and the services total sit on one payment line only.
    c.exec(QStringLiteral("update caixas set vrdesconto=:desconto, valorservicos=:servicos where enderecoip=:ip "
                          "order by inc limit 1"),
           {{QStringLiteral("desconto"), QVariant::fromValue(d.desconto)},
            {QStringLiteral("servicos"), QVariant::fromValue(d.valorServicos)},
            {QStringLiteral("ip"), d.ip}});
    // Has to run after the number is known and before vendas is copied, so that vendaprevenda
    // receives the item rows as they stand after this call.
    AtualizaVendas(c, numero, d.ip, d.filial, d.operador, d.cartaoFidelidade, d.ecfNumero, d.classe, d.tabelaProdutos);

    const Params porNumero{{QStringLiteral("doc"), numero}};
    // A rewritten pre-sale still has its earlier copies; without these deletes its items and
    // payments would be stored twice.
    if (!d.nova) {
        c.exec(QStringLiteral("delete from vendaprevenda where documento=:doc"), porNumero);
        c.exec(QStringLiteral("delete from caixaprevenda where documento=:doc"), porNumero);
    }
    // The same column list serves the insert and the select, which keeps source and target columns
    // matched by position.
    c.exec(QStringLiteral("insert into vendaprevenda (") + sqlCamposVenda + QStringLiteral(") select ") +
               sqlCamposVenda + QStringLiteral(" from vendas where id=:ip"),
           porIp);
    // Payment lines of zero value are left out of the copy, though the delete below removes them
    // from caixas too.
    c.exec(QStringLiteral("insert into caixaprevenda (") + sqlCamposCaixa + QStringLiteral(") select ") +
               sqlCamposCaixa + QStringLiteral(" from caixas where enderecoip=:ip and valor<>0"),
           porIp);
    // Copied, the work rows go in the same transaction: a pre-sale is never saved twice from them.
    encerrarVenda(c, d.ip);
    c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), porIp);
    // The coupon row stays locked up to this point. A second saving that was waiting for it goes
    // on only now and counts the items again.
    t.commit();
    return numero;
}

} // namespace

// Tells an empty sale from an incomplete one: 0 found gives the first message, while 2 found of 3
// registered gives the second with "2 dos 3". The arguments go in that order, found and then
// registered.
QString preVendaSemItens(qint64 encontrados, qint64 registrados)
{
    if (encontrados == 0)
        return QStringLiteral("A pré-venda não tem itens nesta estação. Nada foi gravado: registre os itens novamente !");
    return QStringLiteral("A pré-venda tem %1 dos %2 itens registrados. Nada foi gravado: registre os itens novamente !")
        .arg(encontrados)
        .arg(registrados);
}

// Each run of gravarUmaVez opens its own transaction and rebuilds its parameters from the constant
// d, so nothing is carried over from an attempt that was undone, and the items are checked again.
int gravarPreVenda(Connection& c, const DadosPreVenda& d)
{
    // A conflict with another desk on the work tables undid the whole transaction: it runs again.
    return db::repetirSeConflito(c, [&] { return gravarUmaVez(c, d); });
}

} // namespace pos
