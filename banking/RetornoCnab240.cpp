#include "banking/RetornoCnab240.h"

#include "core/Interpolador.h"
#include "core/Sessao.h"
#include "platform/db/Transaction.h"
#include "platform/db/Reivindicacao.h"
#include "platform/files/TextFiles.h"

namespace banking::retorno240 {

namespace {

[[noreturn]] void invalido(int linha, const QString& porque)
{
    throw ArquivoInvalido(QStringLiteral("Arquivo de retorno inválido: linha %1: %2").arg(linha).arg(porque));
}

// Characters ini..fim of the line, 1-based and inclusive.
QString campo240(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }

// A field of digits read as an integer; blanks read as 0.
qint64 inteiro(const QString& l, int ini, int fim, int linha, const char* nome)
{
    const QString t = campo240(l, ini, fim);
    if (t.trimmed().isEmpty())
        return 0;
    qint64 v = 0;
    for (QChar ch : t) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            invalido(linha, QStringLiteral("o campo %1 (posições %2 a %3) não é um número.")
                                .arg(QString::fromLatin1(nome))
                                .arg(ini)
                                .arg(fim));
        v = v * 10 + (ch.unicode() - '0');
    }
    return v;
}

Currency centavos(const QString& l, int ini, int fim, int linha, const char* nome)
{
    return Currency::fromRaw(inteiro(l, ini, fim, linha, nome) * (Currency::Scale / 100));
}

// DDMMAAAA; zeros or blanks: no date.
QDate data(const QString& l, int ini, int linha, const char* nome)
{
    const QString t = campo240(l, ini, ini + 7);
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
// 18). Without the account's agreement the length the bank wrote tells: 17 or more, 17; else 11.
QString nossoNumero001(const QString& campo, const QString& convenio)
{
    const QString t = campo.trimmed();
    const int conv = convenio.trimmed().size();
    int tamanho = 11;
    if (conv == 7 || conv == 8)
        tamanho = conv + 10;
    else if (conv != 6 && t.size() >= 17)
        tamanho = 17;
    return t.left(tamanho);
}

void curta(const QString& l, int minimo, int linha)
{
    if (l.size() < minimo)
        invalido(linha, QStringLiteral("registro com %1 caracteres (esperados 240).").arg(l.size()));
}

QString condicoes(const Filtro& f, Params& p, bool casadas)
{
    QString w = QStringLiteral(" where baixado = :st");
    p.push_back({QStringLiteral("st"), f.pendentes ? QStringLiteral("N") : QStringLiteral("S")});
    if (f.todasDoArquivo) {
        w = QStringLiteral(" where 1 = 1");
        p.clear();
    } else if (casadas) {
        w += QStringLiteral(" and codigocliente > 0");
    }
    if (f.nsa > 0 || f.todasDoArquivo) {
        w += QStringLiteral(" and idarquivo = :nsa and banco = :banco");
        p.push_back({QStringLiteral("nsa"), f.nsa});
        p.push_back({QStringLiteral("banco"), f.banco});
    } else if (!f.pendentes) {
        w += QStringLiteral(" and data between :ini and :fim");
        p.push_back({QStringLiteral("ini"), f.inicio});
        p.push_back({QStringLiteral("fim"), f.fim});
    }
    return w;
}

} // namespace

Arquivo ler(const QByteArray& bytes, const QString& convenio)
{
    Arquivo a;
    bool cabecalho = false;
    bool temT = false;
    Pagamento t;
    const QStringList linhas = textfiles::fromCp1252(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        const int n = i + 1;
        if (l.startsWith(QStringLiteral("00100000")) || l.startsWith(QStringLiteral("10400000"))) {
            curta(l, 163, n);
            a.banco = l.left(3);
            a.nsa = int(inteiro(l, 158, 163, n, "NSA"));
            cabecalho = true;
        } else if (l.size() >= 14 && l[13] == QLatin1Char('T')) {
            curta(l, 213, n);
            t = Pagamento();
            t.banco = l.left(3);
            if (t.banco == QStringLiteral("001"))
                t.nossoNumero = nossoNumero001(campo240(l, 38, 57), convenio);
            else if (t.banco == QStringLiteral("104"))
                t.nossoNumero = campo240(l, 47, 56).trimmed();
            else
                invalido(n, QStringLiteral("banco %1 não é lido por este retorno.").arg(t.banco));
            t.vencimento = data(l, 74, n, "vencimento");
            t.valor = centavos(l, 84, 96, n, "valor do título");
            t.tarifa = centavos(l, 201, 213, n, "tarifa");
            temT = true;
        } else if (l.size() >= 14 && l[13] == QLatin1Char('U')) {
            curta(l, 145, n);
            if (!temT)
                invalido(n, QStringLiteral("segmento U sem o segmento T."));
            Pagamento p = t;
            p.juros = centavos(l, 19, 32, n, "juros");
            p.descontos = centavos(l, 34, 47, n, "desconto");
            p.valorpago = centavos(l, 83, 92, n, "valor pago");
            p.valorcreditado = centavos(l, 98, 107, n, "valor creditado");
            p.data = data(l, 138, n, "data da ocorrência");
            a.pagamentos.push_back(p);
        }
    }
    if (!cabecalho)
        throw ArquivoInvalido(QStringLiteral("Arquivo de retorno inválido: não tem o registro de cabeçalho do arquivo."));
    return a;
}

Importacao importar(Connection& c, const Sessao& s, const Arquivo& a)
{
    Importacao r;
    db::emTransacao(c, [&] {
        // One workstation at a time checks and imports a bank's file of a number, so it never goes in twice.
        db::reivindicar(c, QStringLiteral("retornoboleto.%1.%2").arg(a.banco).arg(a.nsa),
                        QStringLiteral("Outra estação está importando um arquivo de retorno. Tente novamente."));
        r = Importacao();
        if (jaImportado(c, a)) {
            r.jaProcessado = true;
            return;
        }
        constexpr int Bloco = 200;
        for (int ini = 0; ini < a.pagamentos.size(); ini += Bloco) {
            QString sql = QStringLiteral(
                "insert into retornoboleto (idarquivo, banco, codigofilial, ip, documento, vencimento, valor, juros,"
                " descontos, tarifa, valorpago, valorcreditado, data) values ");
            Params p{{QStringLiteral("nsa"), a.nsa},
                     {QStringLiteral("banco"), a.banco},
                     {QStringLiteral("filial"), s.filial},
                     {QStringLiteral("ip"), s.estacao}};
            const int fim = std::min<int>(ini + Bloco, a.pagamentos.size());
            for (int i = ini; i < fim; ++i) {
                const Pagamento& g = a.pagamentos[i];
                const QString k = QString::number(i);
                if (i > ini)
                    sql += QLatin1Char(',');
                sql += QStringLiteral("(:nsa, :banco, :filial, :ip, :d%1, :v%1, :a%1, :j%1, :x%1, :t%1, :p%1, :c%1, :o%1)")
                           .arg(k);
                p.push_back({QStringLiteral("d") + k, g.nossoNumero});
                p.push_back({QStringLiteral("v") + k, g.vencimento});
                p.push_back({QStringLiteral("a") + k, QVariant::fromValue(g.valor)});
                p.push_back({QStringLiteral("j") + k, QVariant::fromValue(g.juros)});
                p.push_back({QStringLiteral("x") + k, QVariant::fromValue(g.descontos)});
                p.push_back({QStringLiteral("t") + k, QVariant::fromValue(g.tarifa)});
                p.push_back({QStringLiteral("p") + k, QVariant::fromValue(g.valorpago)});
                p.push_back({QStringLiteral("c") + k, QVariant::fromValue(g.valorcreditado)});
                p.push_back({QStringLiteral("o") + k, g.data});
            }
            r.linhas += int(c.exec(sql, p));
        }
        // The one open instalment whose boleto number is the nosso número's last five characters; a
        // number that several open instalments carry matches none of them.
        r.casadas = int(c.exec(
            QStringLiteral("update retornoboleto r join (select m.bloquete, min(m.inc) as inc from crmovclientes m"
                           " where m.valoratual > 0 and m.bloquete in (select right(trim(documento), 5)"
                           " from retornoboleto where banco = :b and idarquivo = :n)"
                           " group by m.bloquete having count(*) = 1) x on x.bloquete = right(trim(r.documento), 5)"
                           " join crmovclientes m2 on m2.inc = x.inc"
                           " set r.codigocliente = m2.codigo, r.nome = m2.nome, r.valororiginal = m2.valor,"
                           " r.sequenciainc = m2.inc where r.banco = :b and r.idarquivo = :n"),
            {{QStringLiteral("b"), a.banco}, {QStringLiteral("n"), a.nsa}}));
        // Each row left unmatched, with the reason: no instalment has its boleto number, the one that
        // has it is paid, or several open ones have it.
        const DataSet sem = c.select(
            QStringLiteral("select r.documento, right(trim(r.documento), 5) as bloquete,"
                           " (select count(*) from crmovclientes m where m.bloquete = right(trim(r.documento), 5)"
                           " and m.valoratual > 0) as abertas,"
                           " (select count(*) from crmovclientes m where m.bloquete = right(trim(r.documento), 5)) as todas"
                           " from retornoboleto r where r.banco = :b and r.idarquivo = :n and r.sequenciainc = 0 order by r.inc"),
            {{QStringLiteral("b"), a.banco}, {QStringLiteral("n"), a.nsa}});
        r.naoCasadas.clear();
        for (int i = 0; i < sem.recordCount(); ++i) {
            const QString nn = sem.field(i, QStringLiteral("documento")).asString();
            const QString bl = sem.field(i, QStringLiteral("bloquete")).asString();
            const qint64 abertas = sem.field(i, QStringLiteral("abertas")).asInteger();
            QString porque;
            if (abertas > 1)
                porque = QStringLiteral("o boleto %1 está em %2 parcelas em aberto").arg(bl).arg(abertas);
            else if (sem.field(i, QStringLiteral("todas")).asInteger() > 0)
                porque = QStringLiteral("a parcela do boleto %1 já está paga").arg(bl);
            else
                porque = QStringLiteral("nenhuma parcela tem o boleto %1").arg(bl);
            r.naoCasadas << QStringLiteral("Nosso número %1: %2").arg(nn, porque);
        }
    });
    return r;
}

QString mensagemImportacao(const Importacao& r)
{
    QString m = QStringLiteral("Dados inseridos com sucesso!");
    if (!r.naoCasadas.isEmpty())
        m += QStringLiteral("\r\n%1 de %2 boletos não encontrados nas contas dos clientes (não serão baixados):\r\n")
                 .arg(r.naoCasadas.size())
                 .arg(r.linhas) +
             r.naoCasadas.join(QStringLiteral("\r\n"));
    return m;
}

bool jaImportado(Connection& c, const Arquivo& a)
{
    return a.nsa == 0 || c.scalar(QStringLiteral("select count(*) from retornoboleto where banco = :b and idarquivo = :n"),
                                  {{QStringLiteral("b"), a.banco}, {QStringLiteral("n"), a.nsa}})
                                 .toLongLong() > 0;
}

DataSet listar(Connection& c, const Filtro& f)
{
    Params p;
    const QString w = condicoes(f, p, true);
    return c.select(QStringLiteral("select * from retornoboleto") + w + QStringLiteral(" order by inc"), p);
}

Totais totais(Connection& c, const Filtro& f)
{
    // The totals of the rows the list shows, and of no other.
    Params p;
    const QString w = condicoes(f, p, true);
    const DataSet d = c.select(QStringLiteral("select coalesce(sum(valor), 0) as valor, coalesce(sum(juros), 0) as juros,"
                                              " coalesce(sum(descontos), 0) as desconto, coalesce(sum(tarifa), 0) as tarifa,"
                                              " coalesce(sum(valorpago), 0) as vlrpago,"
                                              " coalesce(sum(valorcreditado), 0) as vlrcreditado from retornoboleto") +
                                   w,
                               p);
    Totais t;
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
    if (!conta.isEmpty())
        return QString();
    return QStringLiteral("Não existe uma conta de despesas para lançamento do valor da tarifa.\r\n No cadastro da"
                          " filial selecione um conta e subconta de despesa para a tarifação bancária !");
}

Baixa baixar(Connection& c, const Sessao& s)
{
    Baixa b;
    db::emTransacao(c, [&] {
        const QString chave = interpolador::novo(c);
        const auto r = c.call(QStringLiteral("call BaixarRetornoBoleto(:f, :ip, :op, :k, '')"),
                              {{QStringLiteral("f"), s.filial},
                               {QStringLiteral("ip"), s.estacao},
                               {QStringLiteral("op"), s.operador},
                               {QStringLiteral("k"), chave}});
        const DataSet& d = r.front();
        b.documento = d.field(0, QStringLiteral("documento")).asInteger();
        b.parcelas = int(d.field(0, QStringLiteral("parcelas")).asInteger());
        b.titulos = int(d.field(0, QStringLiteral("titulos")).asInteger());
    });
    return b;
}

bool excluir(Connection& c, const Sessao& s, qint64 inc)
{
    bool ok = false;
    db::emTransacao(c, [&] {
        const DataSet d = c.select(QStringLiteral("select documento, nome, valorpago from retornoboleto where inc = :i for update"),
                                   {{QStringLiteral("i"), inc}});
        if (d.isEmpty()) {
            ok = false;
            return;
        }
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

QString mensagemBaixa(const Baixa& b)
{
    return QStringLiteral("Transação realizada com sucesso. ") + QString::number(b.parcelas) +
           QStringLiteral(" títulos baixados !");
}

} // namespace banking::retorno240
