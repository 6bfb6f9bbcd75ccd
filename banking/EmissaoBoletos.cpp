/*
 * Lists open instalments, gives them boleto numbers and builds the batch of slips to print.
 * selecionarParcelas supplies the instalments and contaCobranca the branch's account; montarLote
 * then numbers what has no number and adds one Matriz for each instalment, while numerarTexto
 * numbers a whole list in one block. The shared state is in the database: the counter
 * cobrebemproximonumero of the account and the bloquete of the instalment. Both numbering
 * functions lock the instalment before they advance the counter, and new code should keep that
 * order so that two workstations do not wait for each other.
 */
#include "banking/EmissaoBoletos.h"

#include "banking/NossoNumero.h"
#include "core/Helpers.h"
#include "core/Sessao.h"
#include "platform/db/Transaction.h"

namespace banking {

namespace {

ParcelaBoleto parcelaDaLinha(const DataSet& d, int i)
{
    auto txt = [&](const char* n) { return d.field(i, QString::fromLatin1(n)).asString(); };
    ParcelaBoleto p;
    p.sequenciainc = d.field(i, QStringLiteral("sequenciainc")).asInteger();
    p.documento = d.field(i, QStringLiteral("documento")).asInteger();
    p.codigo = int(d.field(i, QStringLiteral("codigo")).asInteger());
    p.nome = txt("nome");
    p.datacompra = d.field(i, QStringLiteral("datacompra")).asDate();
    p.vencimento = d.field(i, QStringLiteral("vencimento")).asDate();
    p.valor = d.field(i, QStringLiteral("valor")).asCurrency();
    // The customer's total starts as this instalment's own value; selecionarParcelas adds the
    // others to it when it groups by customer.
    p.valorcli = p.valor;
    p.bloquete = txt("bloquete");
    p.contaboleto = txt("contaboleto");
    p.bancoboleto = int(d.field(i, QStringLiteral("bancoboleto")).asInteger());
    p.codigofilial = txt("codigofilial");
    p.nomeCliente = txt("nomecliente");
    p.endereco = txt("endereco");
    p.numero = txt("numero");
    p.bairro = txt("bairro");
    p.cidade = txt("cidade");
    p.estado = txt("estado");
    p.cep = txt("cep");
    p.cnpj = txt("cnpj");
    p.cpf = txt("cpf");
    p.desconto = d.field(i, QStringLiteral("desconto")).asCurrency();
    p.datalimitedesconto = d.field(i, QStringLiteral("datalimitedesconto")).asDate();
    return p;
}

// Text that is empty, zero or not wholly numeric converts to 0 and counts as no number: "00012"
// has a number, "12-3" has none.
bool temNumero(const QString& bloquete)
{
    return bloquete.trimmed().toLongLong() > 0;
}

} // namespace

QVector<ParcelaBoleto> selecionarParcelas(Connection& c, const Sessao& s, const FiltroBoletos& f)
{
    // Instalments with nothing left to pay are left out by valoratual, and the inner join leaves
    // out those whose customer is not registered.
    QString sql = QStringLiteral(
        "select m.inc as sequenciainc, m.documento, m.codigo, m.nome, m.datacompra, m.vencimento, m.valor,"
        " m.bloquete, m.contaboleto, m.bancoboleto, m.codigofilial, c.nome as nomecliente, c.endereco, c.numero, c.bairro, c.cidade, c.estado,"
        " c.cep, c.cnpj, c.cpf, c.desconto, c.datalimitedesconto"
        " from crmovclientes m join clientes c on c.codigo = m.codigo where m.valoratual > 0");
    Params p;
    // A search by document ignores the branch, the period and the starting document, and is not
    // grouped by customer.
    if (f.porDocumento) {
        sql += QStringLiteral(" and m.documento = :doc order by m.vencimento, m.inc");
        p.push_back({QStringLiteral("doc"), f.documento});
    } else {
        sql += QStringLiteral(" and m.codigofilial = :filial and m.datacompra between :inicio and :fim");
        p.push_back({QStringLiteral("filial"), s.filial});
        p.push_back({QStringLiteral("inicio"), f.inicio});
        p.push_back({QStringLiteral("fim"), f.fim});
        // Zero or less means no lower limit on the document number.
        if (f.aPartirDe > 0) {
            sql += QStringLiteral(" and m.documento >= :apartir");
            p.push_back({QStringLiteral("apartir"), f.aPartirDe});
        }
        sql += QStringLiteral(" order by m.nome, m.vencimento, m.inc");
    }
    // Caught up with the cluster: instalments another workstation has just recorded are listed.
    const DataSet d = c.selectCaughtUp(sql, p);
    QVector<ParcelaBoleto> r;
    for (int i = 0; i < d.recordCount(); ++i) {
        ParcelaBoleto linha = parcelaDaLinha(d, i);
        // Grouping keeps the first row found for a customer and adds later values to its valorcli
        // alone. Instalments of 100.00 and 50.00 become one entry with valor 100.00 and valorcli
        // 150.00; its due date and sequenciainc remain those of the first.
        if (f.porCliente && !f.porDocumento) {
            auto mesmo =
                std::find_if(r.begin(), r.end(), [&](const ParcelaBoleto& x) { return x.codigo == linha.codigo; });
            if (mesmo != r.end()) {
                mesmo->valorcli += linha.valor;
                continue;
            }
        }
        r.push_back(linha);
    }
    return r;
}

// Looks for a row whose processo begins with "Gerar" and reports a single one, even if several are
// pending. An empty answer means none is.
QString processoPendente(Connection& c)
{
    const DataSet d = c.select(QStringLiteral("select documento, cliente, codigocliente from processo"
                                              " where processo like :p limit 1"),
                               {{QStringLiteral("p"), QStringLiteral("Gerar%")}});
    if (d.isEmpty())
        return QString();
    return QStringLiteral("Existe processos não finalizados: Informação: ") +
           d.field(0, QStringLiteral("cliente")).asString() + QStringLiteral(" Cliente: ") +
           d.field(0, QStringLiteral("codigocliente")).asString() +
           QStringLiteral(" Gere novamente os débitos para os clientes ! ");
}

std::optional<ContaBancaria> contaCobranca(Connection& c, const QString& filial)
{
    const DataSet f = c.select(QStringLiteral("select conta, bancoconta from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), filial}});
    // A branch that is not found and a branch with a blank account are treated alike: there is no
    // collection account.
    if (f.isEmpty() || f.field(0, QStringLiteral("conta")).asString().trimmed().isEmpty())
        return std::nullopt;
    return contaPorNumero(c, int(f.field(0, QStringLiteral("bancoconta")).asInteger()),
                          f.field(0, QStringLiteral("conta")).asString());
}

QString semContaCobranca()
{
    return QStringLiteral("Vá nas filiais, em departamento financeiro e escolha uma conta corrente !");
}

// Reads without reserving anything, so the number may be taken by another workstation before it is
// used; the numbering functions take theirs from the counter.
qint64 proximoNrBoleto(Connection& c, const QString& filial)
{
    // The branch's collection account's next number; without one, the greatest boleto number plus 1.
    if (const auto conta = contaCobranca(c, filial)) {
        // The number is stored as text, so it is cast before the maximum is taken: as text, "99"
        // would come after "100". The pattern leaves out values that are not all digits, and rows
        // with bank code 0 are counted along with those of this bank.
        const qint64 maior =
            c.scalarCaughtUp(QStringLiteral("select coalesce(max(cast(bloquete as unsigned)), 0) from crmovclientes"
                                            " where contaboleto = :conta and bancoboleto in (:banco, 0)"
                                            " and bloquete regexp '^[0-9]+$'"),
                             {{QStringLiteral("conta"), conta->conta}, {QStringLiteral("banco"), conta->codigobanco}})
                .toLongLong();
        const qint64 contador = c.scalarCaughtUp(QStringLiteral("select cobrebemproximonumero from contasbanco"
                                                                " where id_conta = :id"),
                                                 {{QStringLiteral("id"), conta->id_conta}})
                                    .toLongLong();
        // The larger of the counter and the highest number in use plus one wins, and the result is
        // at least 1. A counter of 120 with 134 already used gives 135; a counter of 0 with no
        // boletos gives 1.
        return std::max({contador, maior + 1, qint64(1)});
    }
    // With no account to narrow the search, the maximum runs over the boletos of all accounts.
    const qint64 maior =
        c.scalarCaughtUp(QStringLiteral("select coalesce(max(cast(bloquete as unsigned)), 0) from crmovclientes"
                                        " where bloquete regexp '^[0-9]+$'"))
            .toLongLong();
    return maior + 1;
}

namespace {

// The instalment's number as it stands, read with its row locked until the transaction ends: a
// workstation numbering the same instalment meanwhile waits, then finds the number and keeps it.
qint64 numeroTravado(Connection& c, qint64 inc)
{
    // The lock lasts only as long as a transaction, so this has to be called inside
    // db::emTransacao, as both callers do.
    const QVariant b = c.scalar(QStringLiteral("select bloquete from crmovclientes where inc = :inc for update"),
                                {{QStringLiteral("inc"), inc}});
    // Zero stands for an instalment without a number, and also for an inc that matches no row.
    return temNumero(b.toString()) ? b.toString().trimmed().toLongLong() : 0;
}

} // namespace

// Answers the instalment's number, old or new, or a value below 1 when the counter gave none,
// which the caller must treat as a failure.
qint64 numerarParcela(Connection& c, const ContaBancaria& conta, const ParcelaBoleto& p)
{
    qint64 numero = 0;
    db::emTransacao(c, [&] {
        // An instalment that has a number keeps it: a second print of it prints that number again.
        numero = numeroTravado(c, p.sequenciainc);
        if (numero > 0)
            return;
        // The counter is read and advanced by the one statement; LAST_INSERT_ID(expr) hands this
        // connection the value it had, whatever other workstations do meanwhile.
        if (c.exec(QStringLiteral("update contasbanco set cobrebemproximonumero ="
                                  " LAST_INSERT_ID(cobrebemproximonumero) + 1 where id_conta = :id"),
                   {{QStringLiteral("id"), conta.id_conta}}) != 1)
            throw DbError(0, QStringLiteral("A conta de cobrança não foi encontrada."));
        // This must run on the same connection as the update, since LAST_INSERT_ID() is kept for
        // each connection. A counter at 57 gives number 57 and is left at 58.
        numero = c.scalar(QStringLiteral("select LAST_INSERT_ID()")).toLongLong();
        if (numero < 1)
            return; // a counter at 0 or below gives no number; it has moved on for the next try
        // The document takes a number only while it has none, so with instalments numbered 57, 58
        // and 59 in that order it keeps 57.
        c.exec(QStringLiteral("update contdocs set nrboletobancario = :n where documento = :doc"
                              " and (nrboletobancario = '' or nrboletobancario = '0')"),
               {{QStringLiteral("n"), QString::number(numero)}, {QStringLiteral("doc"), p.documento}});
        // The instalment by its own key: two instalments of one document and due date get one number each.
        marcarBoleto(c, p.sequenciainc, conta, numero);
    });
    return numero;
}

// Answers the number after the last one given, or inicio unchanged when every instalment already
// had a number.
qint64 numerarTexto(Connection& c, const ContaBancaria& conta, const QVector<ParcelaBoleto>& parcelas, qint64 inicio)
{
    qint64 n = inicio;
    db::emTransacao(c, [&] {
        // Set again inside the callback, so the result does not depend on anything an earlier run
        // of it left in n.
        n = inicio;
        // Instalments that have a number keep it; the others are numbered in order.
        QVector<qint64> semNumero;
        // The number is read again under lock and p.bloquete is not used, because the list may
        // have been loaded before another workstation numbered the instalment.
        for (const ParcelaBoleto& p : parcelas)
            if (numeroTravado(c, p.sequenciainc) == 0)
                semNumero.push_back(p.sequenciainc);
        if (semNumero.isEmpty())
            return;
        // The block of numbers is taken from the account's counter by one statement, from the number
        // shown on: a laser batch or another workstation numbering meanwhile gets other numbers.
        const qint64 quantos = semNumero.size();
        // The counter moves past the whole block at once. With the counter at 120, inicio 125 and
        // three instalments, the block starts at 125, the counter becomes 128 and the numbers are
        // 125 to 127. With the counter at 130 it wins over inicio, and the numbers are 130 to 132.
        if (c.exec(QStringLiteral("update contasbanco set cobrebemproximonumero ="
                                  " LAST_INSERT_ID(greatest(cobrebemproximonumero, :inicio)) + :k where id_conta = :id"),
                   {{QStringLiteral("inicio"), inicio}, {QStringLiteral("k"), quantos}, {QStringLiteral("id"), conta.id_conta}}) !=
            1)
            throw DbError(0, QStringLiteral("A conta de cobrança não foi encontrada."));
        n = c.scalar(QStringLiteral("select LAST_INSERT_ID()")).toLongLong();
        for (qint64 inc : semNumero) {
            marcarBoleto(c, inc, conta, n);
            ++n;
        }
    });
    return n;
}

// An empty answer means the batch is complete; otherwise it is the text to show. The caller must
// test it before using lote, because a failure at the third instalment leaves the first two in
// Registros.
QString montarLote(Connection& c, const ContaBancaria& conta, const QVector<ParcelaBoleto>& parcelas,
                   const DadosCedente& d, LoteBoletos& lote)
{
    lote.Registros.clear();
    // The account goes into the batch before the loop, since CalculaNossoNumero is handed nothing
    // but the boleto number.
    lote.preencherDaConta(conta, d.nomeCedente, d.localPagamento, d.instrucoes);
    lote.LayOutBoleto = 0;
    // A slip numbered by another account carries that account's nosso número: printed with this one's, the
    // bank would not know it. Refused before anything is numbered.
    QStringList deOutraConta;
    // The whole list is checked first and each offending slip is named in the message. Slips with
    // no account recorded pass, and the loop below deals with them.
    for (const ParcelaBoleto& p : parcelas)
        if (temNumero(p.bloquete) && !p.contaboleto.isEmpty() &&
            !mesmaConta(p.bancoboleto, p.contaboleto, conta.codigobanco, conta.conta))
            deOutraConta << QStringLiteral("documento %1, vencimento %2: boleto %3 da conta %4")
                                .arg(p.documento)
                                .arg(p.vencimento.toString(QStringLiteral("dd/MM/yyyy")), p.bloquete,
                                     nomeConta(p.bancoboleto, p.contaboleto));
    if (!deOutraConta.isEmpty())
        return QStringLiteral("Boletos de outra conta de cobrança: reimprima-os com a conta em que foram emitidos"
                              " (Filiais, \"Conta Corrente:\").\r\n") +
               deOutraConta.join(QStringLiteral("\r\n"));
    // Once an instalment without a number turns up, this stays true for the rest of the list. That
    // costs no numbers: for 57, none, 58, the first is used as read, the second gets a new number,
    // and the third goes through numerarParcela, which hands back 58.
    bool numerar = false;
    for (const ParcelaBoleto& p : parcelas) {
        numerar = numerar || !temNumero(p.bloquete);
        qint64 numero = p.bloquete.trimmed().toLongLong();
        if (numerar) {
            numero = numerarParcela(c, conta, p);
            if (numero < 1)
                return QStringLiteral("Falha ao obter número do boleto, por favor tente novamente !");
        } else if (p.contaboleto.isEmpty()) {
            // Numbered before the slips kept their account: printed now with this account's number, the
            // slip is this account's.
            marcarBoleto(c, p.sequenciainc, conta, numero);
        }
        Matriz m;
        // The company number is preferred, with the personal CPF used when it is blank.
        m.CNPJSacado = p.cnpj.trimmed().isEmpty() ? p.cpf : p.cnpj;
        m.NomeSacado = QStringLiteral("Código: ") + QString::number(p.codigo) + QStringLiteral(" ") + p.nomeCliente;
        m.EnderecoSacado = enderecoSacado(p.endereco, p.numero);
        m.BairroSacado = p.bairro;
        m.CidadeSacado = p.cidade;
        m.CepSacado = p.cep;
        m.EstadoSacado = p.estado;
        m.DataDocumento = p.datacompra;
        m.DataVencimento = p.vencimento;
        m.ValorDocumento = p.valor;
        // The discount is printed only while its limit date is later than the working date: with a
        // limit of 10/05, working on 09/05 prints it and working on 10/05 prints zero. A missing
        // limit date also gives zero.
        m.ValorDesconto =
            p.datalimitedesconto.isValid() && p.datalimitedesconto > d.dataTrabalho ? p.desconto : Currency();
        // The number comes from numerarParcela or from the instalment as read, so a reprint with
        // the same account starts from the same number.
        m.NossoNumero = lote.CalculaNossoNumero(numero);
        m.DocumentoNumero = QString::number(p.documento);
        m.TextoReciboSacado1 = d.textoRecibo;
        m.TextoReciboSacado2 = QStringLiteral("-");
        lote.Registros.push_back(m);
    }
    return QString();
}

} // namespace banking
