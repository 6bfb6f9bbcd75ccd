/*
 * Reads a return file into payments in memory, stores them as rows of retornoboleto matched to
 * open instalments, and then lists, totals, settles or deletes those rows. ler touches no database
 * and throws at the first bad line, so a malformed file never gets as far as importar. importar
 * inserts and matches in one transaction, and the marks it leaves on the rows (sequenciainc,
 * codigocliente, conta) are what the later queries go by. baixar hands the settlement to a stored
 * procedure under a new key, then finds that run's rows again by the key. listar and totais take
 * their condition from the same helper, so one filter gives both the same rows.
 */
#include "banking/RetornoCnab240.h"

#include "banking/NossoNumero.h"
#include "core/Interpolador.h"
#include "core/Sessao.h"
#include "platform/db/Transaction.h"
#include "platform/db/Reivindicacao.h"
#include "platform/files/TextFiles.h"

namespace banking::retorno240 {

namespace {

// Never returns, so callers need no else after it: the lines that follow a check can rely on the
// value having passed. linha is counted from 1, as an editor shows it.
[[noreturn]] void invalido(int linha, const QString& porque)
{
    throw ArquivoInvalido(QStringLiteral("Arquivo de retorno inválido: linha %1: %2").arg(linha).arg(porque));
}

// Characters ini..fim of the line, 1-based and inclusive.
QString campo240(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }

// A field of digits read as an integer; blanks read as 0.
qint64 inteiro(const QString& l, int ini, int fim, int linha, const char* nome)
{
    // Past the end of the line mid gives a shorter or empty text and no error, and an empty one
    // would read as 0. The callers therefore check the line's length with curta before they read
    // its number fields.
    const QString t = campo240(l, ini, fim);
    // Only a field that is blank throughout counts as 0. One padded with blanks beside its digits
    // goes on to the loop and is refused at the first blank.
    if (t.trimmed().isEmpty())
        return 0;
    qint64 v = 0;
    for (QChar ch : t) {
        // Compared with the plain digits 0 to 9, so signs, decimal points and the digits of other
        // scripts are refused, as the subtraction below needs.
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            invalido(linha, QStringLiteral("o campo %1 (posições %2 a %3) não é um número.")
                                .arg(QString::fromLatin1(nome))
                                .arg(ini)
                                .arg(fim));
        // "0123" goes 0, 1, 12, 123. The widest field read here has 14 digits, well inside the
        // range of qint64.
        v = v * 10 + (ch.unicode() - '0');
    }
    return v;
}

Currency centavos(const QString& l, int ini, int fim, int linha, const char* nome)
{
    // The file writes amounts in whole cents without a separator, so 1234 means 12.34. Multiplying
    // by the raw units in one cent keeps the sum in integers, and nothing is rounded.
    return Currency::fromRaw(inteiro(l, ini, fim, linha, nome) * (Currency::Scale / 100));
}

// DDMMAAAA; zeros or blanks: no date.
QDate data(const QString& l, int ini, int linha, const char* nome)
{
    const QString t = campo240(l, ini, ini + 7);
    // A date left out is no error: it comes back as a null QDate, which the callers test with
    // isValid. Only a field that holds something else and is no calendar day, such as 31 February,
    // stops the file.
    if (t.trimmed().isEmpty() || t == QStringLiteral("00000000"))
        return QDate();
    const QDate d = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
    if (!d.isValid())
        invalido(linha, QStringLiteral("o campo %1 (posição %2) não é uma data.").arg(QString::fromLatin1(nome)).arg(ini));
    return d;
}

// Bank 001 writes the nosso número from position 38 in a field of 20, blank after it: with an agreement
// of 6 digits the agreement, the sequence in 5 digits and a check digit (the number is the first 11);
// with one of 7 or 8 digits the agreement and the sequence in 10 digits, without check digit (17 or
// 18). The length the bank wrote tells which.
QString nossoNumero001(const QString& campo)
{
    const QString t = campo.trimmed();
    // Twelve characters are cut to the first 11, which drops the check digit; 17 or 18 are kept
    // whole. The result has to have the form that sequenciaDoNossoNumero and casarBoleto are given
    // to compare.
    return t.size() >= 17 ? t : t.left(11);
}

void curta(const QString& l, int minimo, int linha)
{
    // minimo is the last position the caller must have, not 240, so a line that lost its trailing
    // blanks is still read. A segment U may end at 145: the credit date after it is then empty and
    // reads as no date.
    if (l.size() < minimo)
        invalido(linha, QStringLiteral("registro com %1 caracteres (esperados 240).").arg(l.size()));
}

// Builds the where clause and fills p with the values it names, so the two must go to the same
// statement. p must come in empty, because one branch clears it. casadas has no effect while
// todasDoArquivo is set.
QString condicoes(const Filtro& f, Params& p, bool casadas)
{
    // A file's rows: every one, matched or not, that the box lets through (only the pending ones while
    // "Apenas os boletos não baixados" is ticked); otherwise the matched rows of the status.
    QString w = QStringLiteral(" where baixado = :st");
    p.push_back({QStringLiteral("st"), f.pendentes ? QStringLiteral("N") : QStringLiteral("S")});
    if (f.todasDoArquivo) {
        if (!f.pendentes) {
            // A condition that is true for each row, so that the file's condition can still be
            // added with " and". The status is no longer named in the text, and its parameter is
            // cleared along with it.
            w = QStringLiteral(" where 1 = 1");
            p.clear();
        }
    } else if (casadas) {
        w += QStringLiteral(" and codigocliente > 0");
    }
    // todasDoArquivo asks for the file even when nsa is 0, so the box can never open up the whole
    // table. The bank goes with the number because two banks can use the same NSA.
    if (f.nsa > 0 || f.todasDoArquivo) {
        w += QStringLiteral(" and idarquivo = :nsa and banco = :banco");
        p.push_back({QStringLiteral("nsa"), f.nsa});
        p.push_back({QStringLiteral("banco"), f.banco});
    } else if (!f.pendentes) {
        // Reached only for settled rows when no file is named; pending rows are listed without a
        // date limit. A null date lies between no two dates, so a settled payment stored without
        // one is found by its file and not by this range.
        w += QStringLiteral(" and data between :ini and :fim");
        p.push_back({QStringLiteral("ini"), f.inicio});
        p.push_back({QStringLiteral("fim"), f.fim});
    }
    return w;
}

QString dataTexto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The segments that pay nothing, each with its movement (and what it paid, when it is a payment).
QStringList semPagamento(const Arquivo& a)
{
    QStringList l;
    for (const Pagamento& p : a.semPagamento) {
        QString t = QStringLiteral("Nosso número %1: %2").arg(p.nossoNumero, textoMovimento(p.movimento));
        // ler puts a payment in this list only when its amount is not above zero, so the text
        // added here reads as paid 0.00 and explains why a payment movement settled nothing.
        if (p.movimento.pagamento)
            t += QStringLiteral(", pago %1").arg(p.valorpago.toString(2));
        l << t;
    }
    return l;
}

// The payments whose occurrence date the file left out, with the date taken instead.
QStringList datasTomadas(const Arquivo& a)
{
    QStringList l;
    for (const Pagamento& p : a.pagamentos) {
        QString t;
        switch (p.origemData) {
        case Pagamento::OrigemData::Ocorrencia:
            // continue acts on the for loop, not on the switch: a payment that came with its own
            // date skips the append below and gives no line.
            continue;
        case Pagamento::OrigemData::Credito:
            t = QStringLiteral("usada a data do crédito, %1").arg(dataTexto(p.data));
            break;
        case Pagamento::OrigemData::Arquivo:
            t = QStringLiteral("usada a data do arquivo, %1").arg(dataTexto(p.data));
            break;
        case Pagamento::OrigemData::Nenhuma:
            // Happens when the file header's date is zeros or blanks as well. importar then stores
            // a null date for the payment.
            t = QStringLiteral("o arquivo não traz data do crédito nem do arquivo: ficou sem data");
            break;
        }
        l << QStringLiteral("Nosso número %1: %2").arg(p.nossoNumero, t);
    }
    return l;
}

} // namespace

void reivindicarRetornos(Connection& c, const QString& banco)
{
    // The bank is part of the claim's name, so an import for 001 and one for 104 do not wait for
    // each other.
    db::reivindicar(c, QStringLiteral("retornoboleto.") + banco,
                    QStringLiteral("Outra estação está processando um arquivo de retorno deste banco. Tente novamente."));
}

// Walks the lines once, carrying the last segment T in t until a U completes it. Lines that are
// neither file header, T nor U are passed over. Nothing is returned until the last line is read,
// so a bad line near the end rejects the payments before it too.
Arquivo ler(const QByteArray& bytes)
{
    Arquivo a;
    bool cabecalho = false;
    bool temT = false;
    Pagamento t;
    // Empty lines are kept by split, so i + 1 stays the true line number for the messages. The
    // empty text after a final line break matches none of the branches.
    const QStringList linhas = textfiles::fromCp1252(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        // Without this the carriage return would count as a character of the record, and a line
        // one short would pass curta.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const int n = i + 1;
        // Tested before the segments, so a header that happens to have a T or U in position 14 is
        // not read as one. A file of another bank sets no header here, and fails at its first
        // segment T or at the check after the loop.
        if (l.startsWith(QStringLiteral("00100000")) || l.startsWith(QStringLiteral("10400000"))) {
            curta(l, 163, n);
            a.banco = l.left(3);
            a.nsa = int(inteiro(l, 158, 163, n, "NSA"));
            a.data = data(l, 144, n, "data de geração do arquivo");
            cabecalho = true;
        } else if (l.size() >= 14 && l[13] == QLatin1Char('T')) {
            curta(l, 213, n);
            // Starts from an empty payment, so that nothing of the previous title stays in the new
            // one.
            t = Pagamento();
            t.banco = l.left(3);
            if (t.banco == QStringLiteral("001"))
                t.nossoNumero = nossoNumero001(campo240(l, 38, 57));
            else if (t.banco == QStringLiteral("104"))
                t.nossoNumero = campo240(l, 47, 56).trimmed();
            else
                invalido(n, QStringLiteral("banco %1 não é lido por este retorno.").arg(t.banco));
            // Kept as the movement to fall back on; a segment U that carries its own code replaces
            // it below.
            t.movimento = movimento240(campo240(l, 16, 17));
            t.vencimento = data(l, 74, n, "vencimento");
            t.valor = centavos(l, 84, 96, n, "valor do título");
            t.tarifa = centavos(l, 201, 213, n, "tarifa");
            temT = true;
        } else if (l.size() >= 14 && l[13] == QLatin1Char('U')) {
            curta(l, 145, n);
            if (!temT)
                invalido(n, QStringLiteral("segmento U sem o segmento T."));
            // Works on a copy: the title's fields come from the T, and the amounts paid and the
            // dates are added from this U.
            Pagamento p = t;
            const QString movimento = campo240(l, 16, 17).trimmed();
            if (!movimento.isEmpty())
                p.movimento = movimento240(movimento);
            p.juros = centavos(l, 19, 32, n, "juros");
            p.descontos = centavos(l, 34, 47, n, "desconto");
            p.valorpago = centavos(l, 83, 92, n, "valor pago");
            p.valorcreditado = centavos(l, 98, 107, n, "valor creditado");
            p.data = data(l, 138, n, "data da ocorrência");
            p.dataCredito = data(l, 146, n, "data do crédito");
            // Zeros (or blanks) where the occurrence's date goes: no date. The credit's date stands in,
            // else the file's.
            if (!p.data.isValid()) {
                // Needs dataCredito read first, and a.data from a header higher up in the file.
                // The origin below repeats the same tests in the same order, so it always names
                // the date that was really taken: occurrence blank and credit present gives
                // Credito, both blank gives Arquivo if the header has a date.
                p.data = p.dataCredito.isValid() ? p.dataCredito : a.data;
                p.origemData = p.dataCredito.isValid() ? Pagamento::OrigemData::Credito
                               : a.data.isValid()      ? Pagamento::OrigemData::Arquivo
                                                       : Pagamento::OrigemData::Nenhuma;
            }
            // Only a payment of something settles: an entry confirmed, a write-off or an instruction is
            // listed and touches nothing, and so is a payment of 0.00.
            if (p.movimento.pagamento && p.valorpago > Currency())
                a.pagamentos.push_back(p);
            else
                a.semPagamento.push_back(p);
        }
    }
    // Without a header there is no bank and no NSA, and importar could neither take its claim nor
    // tell whether the file is known. An empty file ends here too.
    if (!cabecalho)
        throw ArquivoInvalido(QStringLiteral("Arquivo de retorno inválido: não tem o registro de cabeçalho do arquivo."));
    return a;
}

Importacao importar(Connection& c, const Sessao& s, const Arquivo& a)
{
    // Declared outside the lambda, which fills it, so that it can be returned once the transaction
    // is over.
    Importacao r;
    db::emTransacao(c, [&] {
        // One workstation at a time imports a bank's returns: a file never goes in twice, and a payment
        // that two files carry (a file sent again under a new number) is matched by the first one only,
        // the second finding it pending or its instalment paid.
        reivindicarRetornos(c, a.banco);
        // Each run of the lambda starts from an empty result, so running it again would not add
        // rows or messages on top of those of the first run.
        r = Importacao();
        // Both lists are filled before the test for a known file, so a refused import still
        // carries its notices.
        r.semPagamento = semPagamento(a);
        r.datas = datasTomadas(a);
        // Has to come after the claim. Asked before it, two workstations could both find no row
        // for the file and both insert it.
        if (jaImportado(c, a)) {
            r.jaProcessado = true;
            return;
        }
        // The accounts of the file's bank: each payment's whole number names at most one slip of each.
        // A number only one account can have made is written down with that account and the slip's
        // boleto number, so that the matching below is one statement for the whole file.
        const QVector<ContaBancaria> contas = contasDoBanco(c, a.banco.toInt());
        // Each row binds 11 values of its own and the statement 4 shared ones, so a full block
        // carries 2204 parameters. With 450 payments the blocks are 0 to 199, 200 to 399 and 400
        // to 449; with none the loop does not run and linhas stays 0.
        constexpr int Bloco = 200;
        for (int ini = 0; ini < a.pagamentos.size(); ini += Bloco) {
            QString sql = QStringLiteral(
                "insert into retornoboleto (idarquivo, banco, codigofilial, ip, documento, vencimento, valor, juros,"
                " descontos, tarifa, valorpago, valorcreditado, data, conta, bloquete) values ");
            Params p{{QStringLiteral("nsa"), a.nsa},
                     {QStringLiteral("banco"), a.banco},
                     {QStringLiteral("filial"), s.filial},
                     {QStringLiteral("ip"), s.estacao}};
            const int fim = std::min<int>(ini + Bloco, a.pagamentos.size());
            for (int i = ini; i < fim; ++i) {
                const Pagamento& g = a.pagamentos[i];
                // The index in the whole list, put after a letter, gives each value a name of its
                // own within the statement: d0, v0, then d1, v1.
                const QString k = QString::number(i);
                QString conta, bloquete;
                // conta and bloquete hold the last account that fits, so they mean something only
                // when this count ends at exactly 1.
                int candidatas = 0;
                for (const ContaBancaria& cb : contas)
                    if (const std::optional<qint64> seq = sequenciaDoNossoNumero(cb, g.nossoNumero)) {
                        ++candidatas;
                        conta = cb.conta;
                        bloquete = textoBloquete(*seq);
                    }
                // With no account, or with two or more, both are stored blank. The statement for
                // the whole file skips rows with a blank conta, and the row is left to casarBoleto
                // further down.
                if (candidatas != 1) {
                    conta.clear();
                    bloquete.clear();
                }
                if (i > ini)
                    sql += QLatin1Char(',');
                // A single arg fills all the places marked %1, since arg replaces each occurrence
                // of the lowest number. Only the parameter names are put into the text; the values
                // from the file are bound.
                sql += QStringLiteral("(:nsa, :banco, :filial, :ip, :d%1, :v%1, :a%1, :j%1, :x%1, :t%1, :p%1, :c%1, :o%1,"
                                      " :k%1, :b%1)")
                           .arg(k);
                p.push_back({QStringLiteral("d") + k, g.nossoNumero});
                // An invalid date is bound as null, so the column holds no date instead of a
                // made-up one.
                p.push_back({QStringLiteral("v") + k, g.vencimento.isValid() ? QVariant(g.vencimento) : QVariant()});
                p.push_back({QStringLiteral("a") + k, QVariant::fromValue(g.valor)});
                p.push_back({QStringLiteral("j") + k, QVariant::fromValue(g.juros)});
                p.push_back({QStringLiteral("x") + k, QVariant::fromValue(g.descontos)});
                p.push_back({QStringLiteral("t") + k, QVariant::fromValue(g.tarifa)});
                p.push_back({QStringLiteral("p") + k, QVariant::fromValue(g.valorpago)});
                p.push_back({QStringLiteral("c") + k, QVariant::fromValue(g.valorcreditado)});
                p.push_back({QStringLiteral("o") + k, g.data.isValid() ? QVariant(g.data) : QVariant()});
                p.push_back({QStringLiteral("k") + k, conta});
                p.push_back({QStringLiteral("b") + k, bloquete});
            }
            r.linhas += int(c.exec(sql, p));
        }
        // The updates below are all limited to this file's rows. The first one groups by row and
        // counts the open instalments found; min(m.inc) is used only where that count is 1, so it
        // is then simply the key of that instalment. The cast turns '001' into 1 to compare it
        // with bancoboleto, and an instalment that has 0 there is accepted as well.
        const Params arquivo{{QStringLiteral("b"), a.banco}, {QStringLiteral("n"), a.nsa}};
        // Each payment matches the one open instalment whose slip carries its whole nosso número: the slip
        // that account numbered with that boleto number. First the whole file at once...
        c.exec(QStringLiteral("update retornoboleto r join (select r2.inc, min(m.inc) as parcela, count(*) as abertas"
                              " from retornoboleto r2 join crmovclientes m on m.contaboleto = r2.conta"
                              " and m.bancoboleto in (cast(r2.banco as unsigned), 0)"
                              " and m.bloquete = r2.bloquete and m.valoratual > 0"
                              " where r2.banco = :b and r2.idarquivo = :n and r2.conta <> '' group by r2.inc) x"
                              " on x.inc = r.inc join crmovclientes m2 on m2.inc = x.parcela"
                              " set r.codigocliente = m2.codigo, r.nome = m2.nome, r.valororiginal = m2.valor,"
                              " r.sequenciainc = m2.inc where x.abertas = 1"),
               arquivo);
        // ...an instalment that an earlier pending payment holds (of this file, or of one not yet settled)
        // is not matched twice, nor is a payment another file already carries (the same instalment paid
        // the same amount on the same day: a file sent again under a new number)...
        c.exec(QStringLiteral("update retornoboleto r join (select sequenciainc, min(inc) as primeira from retornoboleto"
                              " where baixado = 'N' and sequenciainc > 0 group by sequenciainc having count(*) > 1) d"
                              " on d.sequenciainc = r.sequenciainc and r.inc > d.primeira"
                              " set r.codigocliente = 0, r.nome = '', r.valororiginal = 0, r.sequenciainc = 0"
                              " where r.banco = :b and r.idarquivo = :n"),
               arquivo);
        // Catches what the step above cannot see, a row already settled. Say file 7 paid 60.00 of
        // an instalment of 100.00 and was settled: the instalment is still open with 40.00, and
        // the same 60.00 in file 8 would match it again. The operator <=> also takes two null
        // dates as equal. Two equal payments inside one file are not compared here.
        c.exec(QStringLiteral("update retornoboleto r join (select distinct r2.inc from retornoboleto r2"
                              " join retornoboleto o on o.sequenciainc = r2.sequenciainc and o.valorpago = r2.valorpago"
                              " and o.data <=> r2.data and (o.banco <> r2.banco or o.idarquivo <> r2.idarquivo"
                              " or o.arquivo <> r2.arquivo)"
                              " where r2.banco = :b and r2.idarquivo = :n and r2.sequenciainc > 0) d on d.inc = r.inc"
                              " set r.codigocliente = 0, r.nome = '', r.valororiginal = 0, r.sequenciainc = 0"),
               arquivo);
        // ...then each payment left, one by one: matched if its number names one open instalment no
        // pending payment holds (a boleto number typed without its zeros, a number two accounts could
        // have made), else named with the reason: none, paid, several open, or a repeated payment.
        const DataSet linhas = c.select(QStringLiteral("select inc, documento, valorpago, data from retornoboleto"
                                                       " where banco = :b and idarquivo = :n and sequenciainc = 0"
                                                       " order by inc"),
                                        arquivo);
        r.naoCasadas.clear();
        // Goes in the order of inc and writes each match before looking at the next row, so when
        // two rows name the same instalment the first one holds it and the queries for the second
        // can see that.
        for (int i = 0; i < linhas.recordCount(); ++i) {
            const QString nn = linhas.field(i, QStringLiteral("documento")).asString();
            const qint64 inc = linhas.field(i, QStringLiteral("inc")).asInteger();
            const CasamentoBoleto k = casarBoleto(c, a.banco, nn, true);
            QString porque = k.porque;
            // When an instalment was found, the answer about a repeat takes the place of
            // casarBoleto's reason, and an empty answer means that the row may be matched.
            if (k.parcela)
                porque = pagamentoRepetido(c, k.parcela->inc, linhas.field(i, QStringLiteral("valorpago")).asCurrency(),
                                           linhas.field(i, QStringLiteral("data")).asDate(), inc);
            // Also guards the use of *k.parcela below: this relies on casarBoleto giving a reason
            // whenever it gives no instalment.
            if (!porque.isEmpty()) {
                r.naoCasadas << QStringLiteral("Nosso número %1: %2").arg(nn, porque);
                continue;
            }
            const ParcelaDoBoleto& m = *k.parcela;
            // Writes the same columns as the statement for the whole file, and conta besides,
            // because the insert left it blank where the number did not point to exactly one
            // account.
            c.exec(QStringLiteral("update retornoboleto set codigocliente = :cli, nome = :nome, valororiginal = :v,"
                                  " sequenciainc = :s, conta = :conta where inc = :inc"),
                   {{QStringLiteral("cli"), m.codigo},
                    {QStringLiteral("nome"), m.nome.left(50)},
                    {QStringLiteral("v"), QVariant::fromValue(m.valor)},
                    {QStringLiteral("s"), m.inc},
                    {QStringLiteral("conta"), m.conta},
                    {QStringLiteral("inc"), inc}});
        }
        // The account a row keeps is the one it was matched on.
        c.exec(QStringLiteral("update retornoboleto set conta = '' where banco = :b and idarquivo = :n and sequenciainc = 0"),
               arquivo);
        // Counted in the table at the end, because the updates above both set and undo matches,
        // and no running total would follow that.
        r.casadas = int(c.scalar(QStringLiteral("select count(*) from retornoboleto where banco = :b and idarquivo = :n"
                                                " and sequenciainc > 0"),
                                 arquivo)
                            .toLongLong());
    });
    return r;
}

// The row r is the payment's own, joined to learn which file it is in. With inc 0 it does not
// exist, and "r.inc is null" lets a settled row with the same amount and day count as a repeat.
// Otherwise a settled row counts only when it is of another file. Ordering by baixado puts 'N'
// before 'S', so a pending holder is the one reported.
QString pagamentoRepetido(Connection& c, qint64 parcela, const Currency& valorpago, const QDate& data, qint64 inc)
{
    // A pending payment of the instalment (of any file), or the same payment in another file, settled or not.
    const DataSet d = c.select(QStringLiteral("select o.banco, o.idarquivo, o.arquivo, o.baixado from retornoboleto o"
                                              " left join retornoboleto r on r.inc = :inc where o.sequenciainc = :s"
                                              " and o.inc <> :inc and (o.baixado = 'N' or (o.valorpago = :v"
                                              " and o.data <=> :d and (r.inc is null or o.banco <> r.banco"
                                              " or o.idarquivo <> r.idarquivo or o.arquivo <> r.arquivo)))"
                                              " order by o.baixado, o.inc limit 1"),
                               {{QStringLiteral("s"), parcela},
                                {QStringLiteral("inc"), inc},
                                {QStringLiteral("v"), QVariant::fromValue(valorpago)},
                                {QStringLiteral("d"), data.isValid() ? QVariant(data) : QVariant()}});
    if (d.isEmpty())
        return QString();
    // importar does not fill arquivo, so a row where it is empty is named by its NSA and bank, and
    // one where it is filled is named as a CNAB 400 return.
    const QString arq = d.field(0, QStringLiteral("arquivo")).asString().isEmpty()
                            ? QStringLiteral("no retorno %1 do banco %2")
                                  .arg(d.field(0, QStringLiteral("idarquivo")).asString(),
                                       d.field(0, QStringLiteral("banco")).asString())
                            : QStringLiteral("num retorno CNAB 400 do banco %1").arg(d.field(0, QStringLiteral("banco")).asString());
    // For a settled row of file 7 this gives "pagamento repetido: já está no retorno 7 do banco
    // 001, já baixado".
    return QStringLiteral("pagamento repetido: já está %1, %2")
        .arg(arq, d.field(0, QStringLiteral("baixado")).asString() == QLatin1String("S") ? QStringLiteral("já baixado")
                                                                                          : QStringLiteral("ainda não baixado"));
}

QString mensagemImportacao(const Importacao& r)
{
    // The other text appears only when no row went in and the file did have movements that pay
    // nothing. jaProcessado is not looked at, so a refused file must be told apart by the caller
    // before it asks for this message.
    QString m = r.linhas > 0 || r.semPagamento.isEmpty() ? QStringLiteral("Dados inseridos com sucesso!")
                                                         : QStringLiteral("O arquivo não traz pagamentos: nada a baixar.");
    if (!r.naoCasadas.isEmpty())
        m += QStringLiteral("\r\n%1 de %2 boletos não encontrados nas contas dos clientes (não serão baixados):\r\n")
                 .arg(r.naoCasadas.size())
                 .arg(r.linhas) +
             r.naoCasadas.join(QStringLiteral("\r\n"));
    return m + avisosRetorno(r.semPagamento, r.datas);
}

QString avisosRetorno(const QStringList& semPagamento, const QStringList& datas)
{
    // Each part opens with its own line break and ends without one, so the result can be added to
    // a message as it is, and stays empty when both lists are.
    QString m;
    if (!semPagamento.isEmpty())
        m += QStringLiteral("\r\nMovimentos que não são pagamentos (%1), nenhuma parcela tocada:\r\n")
                 .arg(semPagamento.size()) +
             semPagamento.join(QStringLiteral("\r\n"));
    if (!datas.isEmpty())
        m += QStringLiteral("\r\nPagamentos sem a data da ocorrência (%1):\r\n").arg(datas.size()) +
             datas.join(QStringLiteral("\r\n"));
    return m;
}

bool jaImportado(Connection& c, const Arquivo& a)
{
    // An NSA of 0 is answered without a query. Otherwise the file is known by its rows: one that
    // paid nothing left none, so reading it again gives the same notices and no refusal.
    return a.nsa == 0 || c.scalar(QStringLiteral("select count(*) from retornoboleto where banco = :b and idarquivo = :n"),
                                  {{QStringLiteral("b"), a.banco}, {QStringLiteral("n"), a.nsa}})
                                 .toLongLong() > 0;
}

DataSet listar(Connection& c, const Filtro& f)
{
    Params p;
    // The condition is built before the select because it also fills p. Ordering by inc shows the
    // rows in the order they were numbered.
    const QString w = condicoes(f, p, true);
    return c.select(QStringLiteral("select * from retornoboleto") + w + QStringLiteral(" order by inc"), p);
}

Totais totais(Connection& c, const Filtro& f)
{
    // The totals of the rows the list shows, and of no other.
    Params p;
    const QString w = condicoes(f, p, true);
    // A sum over no rows is null in SQL, and coalesce makes it 0. With no group by there is
    // exactly one row back, so reading row 0 holds even when the filter finds nothing.
    const DataSet d = c.select(QStringLiteral("select coalesce(sum(valor), 0) as valor, coalesce(sum(juros), 0) as juros,"
                                              " coalesce(sum(descontos), 0) as desconto, coalesce(sum(tarifa), 0) as tarifa,"
                                              " coalesce(sum(valorpago), 0) as vlrpago,"
                                              " coalesce(sum(valorcreditado), 0) as vlrcreditado from retornoboleto") +
                                   w,
                               p);
    Totais t;
    // The names passed to v are those given by "as" in the select, and three of them (desconto,
    // vlrpago, vlrcreditado) differ from the columns they add up.
    auto v = [&](const char* n) { return d.field(0, QString::fromLatin1(n)).asCurrency(); };
    t.valor = v("valor");
    t.juros = v("juros");
    t.descontos = v("desconto");
    t.tarifa = v("tarifa");
    t.valorpago = v("vlrpago");
    t.creditado = v("vlrcreditado");
    return t;
}

QString semContaDespesa(Connection& c, const QString& filial)
{
    const QString conta = c.scalar(QStringLiteral("select contadespesa from filiais where codigofilial = :f"),
                                   {{QStringLiteral("f"), filial}})
                              .toString()
                              .trimmed();
    // Trimmed beforehand, so an account code made only of blanks counts as none.
    if (!conta.isEmpty())
        return QString();
    return QStringLiteral("Não existe uma conta de despesas para lançamento do valor da tarifa.\r\n No cadastro da"
                          " filial selecione um conta e subconta de despesa para a tarifação bancária !");
}

Baixa baixar(Connection& c, const Sessao& s)
{
    Baixa b;
    db::emTransacao(c, [&] {
        // A new key for each run. The two lists at the end select on interpolador with this key,
        // so they tell of this settlement and not of earlier ones.
        const QString chave = interpolador::novo(c);
        const auto r = c.call(QStringLiteral("call BaixarRetornoBoleto(:f, :ip, :op, :k, '')"),
                              {{QStringLiteral("f"), s.filial},
                               {QStringLiteral("ip"), s.estacao},
                               {QStringLiteral("op"), s.operador},
                               {QStringLiteral("k"), chave}});
        // The totals are taken from row 0 of the first result the procedure returns. d refers into
        // r, which has to live as long as it is read.
        const DataSet& d = r.front();
        b.documento = d.field(0, QStringLiteral("documento")).asInteger();
        b.parcelas = int(d.field(0, QStringLiteral("parcelas")).asInteger());
        b.titulos = int(d.field(0, QStringLiteral("titulos")).asInteger());
        // Read inside the same transaction, so the messages describe the rows just as the
        // procedure left them. The results are assigned and not appended, so another run of the
        // lambda would replace them.
        b.parciais = pagasEmParte(c, chave);
        b.naoAplicados = naoAplicados(c, chave);
    });
    return b;
}

bool excluir(Connection& c, const Sessao& s, qint64 inc)
{
    bool ok = false;
    db::emTransacao(c, [&] {
        // The lock lasts until the transaction ends: the audit text describes the row exactly as
        // it is deleted, and a second workstation deleting the same row waits and then finds
        // nothing.
        const DataSet d = c.select(QStringLiteral("select documento, nome, valorpago from retornoboleto where inc = :i for update"),
                                   {{QStringLiteral("i"), inc}});
        if (d.isEmpty()) {
            ok = false;
            return;
        }
        // Written before the delete and in the same transaction, so neither stays without the
        // other. The boleto's number goes into the text of observacao, while the audit row's own
        // documento is 0.
        c.exec(QStringLiteral("insert into auditoria (codigofilial, usuario, hora, data, tabela, acao, documento,"
                              " codigoproduto, local, observacao) values (:f, :u, current_time, current_date,"
                              " 'Retornoboleto', 'Exclusão', 0, '', '', :obs)"),
               {{QStringLiteral("f"), s.filial},
                {QStringLiteral("u"), s.operador},
                {QStringLiteral("obs"), QStringLiteral("Nr.Boleto:") + d.field(0, QStringLiteral("documento")).asString() +
                                            QStringLiteral(" Nome:") + d.field(0, QStringLiteral("nome")).asString() +
                                            QStringLiteral(" Valor:") +
                                            d.field(0, QStringLiteral("valorpago")).asCurrency().toString(2)}});
        c.exec(QStringLiteral("delete from retornoboleto where inc = :i"), {{QStringLiteral("i"), inc}});
        ok = true;
    });
    return ok;
}

QStringList pagasEmParte(Connection& c, const QString& chave)
{
    // restante is what was still open on the instalment after this payment, so rows that paid
    // theirs in full, with 0 there, are left out.
    const DataSet d = c.select(QStringLiteral("select documento, nome, valorpago, restante from retornoboleto"
                                              " where interpolador = :k and restante > 0 order by inc"),
                               {{QStringLiteral("k"), chave}});
    QStringList r;
    // The four texts go in through one arg call, which fills them in a single pass: a customer's
    // name containing something like %3 is left as it is.
    for (int i = 0; i < d.recordCount(); ++i)
        r << QStringLiteral("Nosso número %1 (%2): pago %3, a parcela continua em aberto com %4.")
                 .arg(d.field(i, QStringLiteral("documento")).asString(), d.field(i, QStringLiteral("nome")).asString(),
                      d.field(i, QStringLiteral("valorpago")).asCurrency().toString(2),
                      d.field(i, QStringLiteral("restante")).asCurrency().toString(2));
    return r;
}

QStringList naoAplicados(Connection& c, const QString& chave)
{
    // A row that carries the run's key but has 0 in documentobaixa was handled by the settlement
    // without getting a receipt document.
    const DataSet d = c.select(QStringLiteral("select documento, nome, valorpago from retornoboleto"
                                              " where interpolador = :k and documentobaixa = 0 order by inc"),
                               {{QStringLiteral("k"), chave}});
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i) {
        // The amount decides the reason given. ler passes on no payment of 0.00, so the second
        // wording is for rows that reached the table by another way.
        const Currency pago = d.field(i, QStringLiteral("valorpago")).asCurrency();
        r << (pago > Currency()
                  ? QStringLiteral("Nosso número %1 (%2): pago %3, a parcela já estava paga; nada foi lançado.")
                        .arg(d.field(i, QStringLiteral("documento")).asString(), d.field(i, QStringLiteral("nome")).asString(),
                             pago.toString(2))
                  : QStringLiteral("Nosso número %1 (%2): pago 0.00; nada foi lançado.")
                        .arg(d.field(i, QStringLiteral("documento")).asString(), d.field(i, QStringLiteral("nome")).asString()));
    }
    return r;
}

// With 5 titles and 3 paid in full it gives "5 títulos baixados, 3 parcelas quitadas, 2 pagas em
// parte". With 5 and 5 only the first part is left, unless sempre asks for the second one as well.
QString contagemBaixa(int titulos, int quitadas, bool sempre)
{
    QString t = QString::number(titulos) + QStringLiteral(" títulos baixados");
    if (sempre || quitadas != titulos)
        t += QStringLiteral(", %1 parcelas quitadas").arg(quitadas);
    // Only a positive difference is worded, so more instalments than titles would never show a
    // negative number.
    if (titulos > quitadas)
        t += QStringLiteral(", %1 pagas em parte").arg(titulos - quitadas);
    return t;
}

QString mensagemBaixa(const Baixa& b)
{
    // The counts cover what was paid. Rows that posted nothing are listed at the end under their
    // own heading, so a run that settled none still reads "0 títulos baixados" and then says why.
    QString m = QStringLiteral("Transação realizada com sucesso. ") + contagemBaixa(b.titulos, b.parcelas, false) +
                QStringLiteral(" !");
    if (!b.parciais.isEmpty())
        m += QStringLiteral("\r\nPagas em parte (%1):\r\n").arg(b.parciais.size()) + b.parciais.join(QStringLiteral("\r\n"));
    if (!b.naoAplicados.isEmpty())
        m += QStringLiteral("\r\nSem nada a lançar (%1):\r\n").arg(b.naoAplicados.size()) +
             b.naoAplicados.join(QStringLiteral("\r\n"));
    return m;
}

} // namespace banking::retorno240
