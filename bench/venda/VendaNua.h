#pragma once
// The bare side of the sale recording benchmark (bench_gravacao_venda.cpp): the same necessary work as a
// recording, sent through the C API as set-based statements in one transaction.

#include "bench/BenchApoio.h"
#include "core/SqlHeads.h"
#include "platform/db/Connection.h"
#include "platform/db/Retentativa.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <map>
#include <mysql.h>
#include <string>
#include <utility>
#include <vector>

namespace vendabench {

using bench::mediana;

inline const QString kOperador = QStringLiteral("ANA");
inline const QString kMatriz = QStringLiteral("00001");

inline QString tabelaProdutos(const QString& filial)
{
    return filial == kMatriz ? QStringLiteral("produtos") : QStringLiteral("produtosfilial");
}


// The statement text with the values of the parameters it names (expand refuses a parameter not used).
inline QByteArray expandir(Connection& c, const QString& sql, const Params& todos)
{
    Params usados;
    for (const auto& p : todos)
        if (sql.contains(QLatin1Char(':') + p.first))
            usados.push_back(p);
    return c.expand(sql, usados);
}

// The columns of a column list constant ("`a`,`b`, ...").
inline QStringList colunas(const QString& lista)
{
    QStringList r;
    for (QString c : lista.split(QLatin1Char(','))) {
        c = c.trimmed();
        c.remove(QLatin1Char('`'));
        r << c;
    }
    return r;
}

// The bare side: the work a recording cannot do without, as few set-based statements as it takes, in one
// read-committed transaction on a plain C API connection. The header; the stock of the sale's products
// (one joined UPDATE, which also locks their rows before anything reads them); the items moved into venda
// with the product snapshot (quantity before and after, cost, group, ... joined with the product table);
// the payment lines into caixa; the work rows deleted. It neither claims the workstation nor looks the
// sale's key up (what makes the recording happen once is the recording's own cost). The texts are built
// once per workstation and branch; only the document number is put in after the header insert gave it.
class VendaNua {
public:
    VendaNua(Connection& c, const ConnectionSettings& s, const QString& ip, const QString& filial, int itens)
        : m_(bench::conexaoNua(s))
    {
        if (mysql_query(m_, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED") != 0)
            throw std::runtime_error(mysql_error(m_));
        const QString p = tabelaProdutos(filial);
        const Params par = {{QStringLiteral("ip"), ip},
                            {QStringLiteral("filial"), filial},
                            {QStringLiteral("operador"), kOperador},
                            {QStringLiteral("total"), double(itens) * 2.5}};
        cabecalho_ =
            expandir(c,
                     QStringLiteral("insert into contdocs (ip, codigofilial, data, dataexe, totalbruto, total, "
                                    "vendedor, operador, dpfinanceiro, id, hora, concluido) values (:ip, "
                                    ":filial, current_date, current_date, :total, :total, '001', :operador, "
                                    "'Venda', :ip, current_time, 'S')"),
                     par);
        numero_ = "update contdocs set documento=inc where inc=" + kDoc;
        // The quantity sold of each product. Read by the workstation's primary key: a range of ix_vendas_id
        // (id, nrcontrole <> 0) in a statement that locks what it reads steps onto the first work row of
        // the next workstation and locks it too.
        const QString somaPorProduto = QStringLiteral("(select codigo, sum(quantidade * embalagem) as qtd "
                                                      "from vendas force index (primary) where id=:ip "
                                                      "and nrcontrole<>0 and cancelado='N' group by codigo "
                                                      "order by codigo limit 18446744073709551615)");
        // The product rows are taken in code order (the sorted quantities drive the join), so that
        // workstations selling the same products wait for each other instead of deadlocking.
        estoque_ =
            expandir(c,
                     QStringLiteral("update %2 s straight_join %1 p on p.codigo=s.codigo and p.codigofilial=:filial "
                                    "set p.quantidade=p.quantidade-s.qtd, p.qtdprateleiras=p.qtdprateleiras-s.qtd, "
                                    "p.dataultvenda=current_date, p.qtdprovisoria=0")
                         .arg(p, somaPorProduto),
                     par);
        // Every column of the item as entered, but those the recording fills from the session and the
        // product. The stock was already taken: the quantity before the sale is the one after plus the
        // quantity of the sale.
        const std::map<QString, QString> doProduto = {
            {QStringLiteral("codigofilial"), QStringLiteral(":filial")},
            {QStringLiteral("operador"), QStringLiteral(":operador")},
            {QStringLiteral("data"), QStringLiteral("current_date")},
            {QStringLiteral("documento"), QString::fromLatin1(kDoc)},
            {QStringLiteral("custo"), QStringLiteral("p.custo")},
            {QStringLiteral("grupo"), QStringLiteral("p.grupo")},
            {QStringLiteral("subgrupo"), QStringLiteral("p.subgrupo")},
            {QStringLiteral("comissao"), QStringLiteral("p.tipocomissao")},
            {QStringLiteral("situacao"), QStringLiteral("p.situacao")},
            {QStringLiteral("customedio"), QStringLiteral("p.customedio")},
            {QStringLiteral("customedioanterior"), QStringLiteral("p.customedio")},
            {QStringLiteral("fornecedor"), QStringLiteral("p.fornecedor")},
            {QStringLiteral("fabricante"), QStringLiteral("p.fabricante")},
            {QStringLiteral("secao"), QStringLiteral("p.secao")},
            {QStringLiteral("codigobarras"), QStringLiteral("p.codigobarras")},
            {QStringLiteral("tipo"), QStringLiteral("p.tipo")},
            {QStringLiteral("cofins"), QStringLiteral("p.cofins")},
            {QStringLiteral("pis"), QStringLiteral("p.pis")},
            {QStringLiteral("despesasacessorias"), QStringLiteral("p.despesasacessorias")},
            {QStringLiteral("quantidadeanterior"), QStringLiteral("p.quantidade+s.qtd")},
            {QStringLiteral("quantidadeatualizada"), QStringLiteral("p.quantidade")}};
        QStringList itensSelect;
        for (const QString& col : colunas(sqlCamposVenda)) {
            const auto it = doProduto.find(col.toLower());
            itensSelect << (it != doProduto.end() ? it->second : QStringLiteral("v.`%1`").arg(col));
        }
        itens_ = expandir(c,
                          QStringLiteral("insert into venda (") + sqlCamposVenda + QStringLiteral(") select ") +
                              itensSelect.join(QLatin1Char(',')) +
                              QStringLiteral(" from vendas v join %1 p on p.codigo=v.codigo and p.codigofilial=:filial "
                                             "join %2 s on s.codigo=v.codigo where v.id=:ip and v.nrcontrole<>0 "
                                             "order by v.nrcontrole")
                                  .arg(p, somaPorProduto),
                          par);
        const std::map<QString, QString> daSessao = {{QStringLiteral("documento"), QString::fromLatin1(kDoc)},
                                                     {QStringLiteral("codigofilial"), QStringLiteral(":filial")},
                                                     {QStringLiteral("operador"), QStringLiteral(":operador")},
                                                     {QStringLiteral("vendedor"), QStringLiteral("'001'")},
                                                     {QStringLiteral("dpfinanceiro"), QStringLiteral("'Venda'")},
                                                     {QStringLiteral("data"), QStringLiteral("current_date")}};
        QStringList caixaSelect;
        for (const QString& col : colunas(sqlCamposCaixa)) {
            const auto it = daSessao.find(col.toLower());
            caixaSelect << (it != daSessao.end() ? it->second : QStringLiteral("`%1`").arg(col));
        }
        pagamentos_ = expandir(c,
                               QStringLiteral("insert into caixa (") + sqlCamposCaixa + QStringLiteral(") select ") +
                                   caixaSelect.join(QLatin1Char(',')) +
                                   QStringLiteral(" from caixas where EnderecoIP=:ip and valor<>0 order by inc"),
                               par);
        limpeza_ = {expandir(c, QStringLiteral("delete from vendas where id=:ip"), par),
                    expandir(c, QStringLiteral("delete from caixas where EnderecoIP=:ip"), par)};
    }
    ~VendaNua() { mysql_close(m_); }
    VendaNua(const VendaNua&) = delete;
    VendaNua& operator=(const VendaNua&) = delete;

    // One try; throws the server's error code (the transaction rolled back).
    void gravar()
    {
        enviar("inicio", "START TRANSACTION");
        enviar("cabecalho", cabecalho_);
        const QByteArray doc = QByteArray::number(qulonglong(mysql_insert_id(m_)));
        enviar("numero", QByteArray(numero_).replace(kDoc, doc));
        enviar("estoque", estoque_);
        enviar("itens", QByteArray(itens_).replace(kDoc, doc));
        enviar("pagamentos", QByteArray(pagamentos_).replace(kDoc, doc));
        enviar("limpeza", limpeza_[0]);
        enviar("limpeza", limpeza_[1], true);
        enviar("confirmacao", "COMMIT");
    }

    // The connection, for the session's statement counters.
    MYSQL* conexao() { return m_; }

    // One sale with the session's profiling on: the server's time of each statement (ms), by text.
    std::vector<std::pair<QString, double>> gravarComPerfil()
    {
        bench::nua(m_, "SET profiling_history_size = 100, profiling = 1");
        gravar();
        bench::nua(m_, "SET profiling = 0");
        std::vector<std::pair<QString, double>> r;
        if (mysql_query(m_, "SHOW PROFILES") != 0)
            throw std::runtime_error(mysql_error(m_));
        MYSQL_RES* res = mysql_store_result(m_);
        while (MYSQL_ROW row = mysql_fetch_row(res))
            r.emplace_back(QString::fromUtf8(row[2]), QByteArray(row[1]).toDouble() * 1000);
        mysql_free_result(res);
        bench::nua(m_, "SET profiling_history_size = 0");
        return r;
    }

    // Time of each statement (by name, both deletes under "limpeza") of the sales recorded while set.
    void medirEtapas(bool medir) { medir_ = medir; }
    void imprimirEtapas()
    {
        for (const char* nome :
             {"inicio", "cabecalho", "numero", "estoque", "itens", "pagamentos", "limpeza", "confirmacao"})
            std::printf("    bare %-27s %9.3f\n", nome, mediana(tempos_[nome]));
        tempos_.clear();
    }

    // Tries again, as the recording does, when the server chose this transaction as a deadlock victim.
    // Returns the number of tries repeated.
    int gravarComNovasTentativas()
    {
        for (int repetidas = 0;; ++repetidas) {
            try {
                gravar();
                return repetidas;
            } catch (const DbError& e) {
                mysql_query(m_, "ROLLBACK");
                if (!db::ehConflito(e.code()) || repetidas >= 9)
                    throw;
            }
        }
    }

private:
    static inline const QByteArray kDoc = "@@documento@@";

    // somar: the time goes with the previous statement of the same name.
    void enviar(const char* nome, const QByteArray& t, bool somar = false)
    {
        QElapsedTimer e;
        e.start();
        if (mysql_real_query(m_, t.constData(), t.size()) != 0)
            throw DbError(mysql_errno(m_), QString::fromUtf8(mysql_error(m_)), QString::fromUtf8(t.left(200)));
        if (MYSQL_RES* r = mysql_store_result(m_))
            mysql_free_result(r);
        if (medir_) {
            std::vector<double>& v = tempos_[nome];
            const double ms = double(e.nsecsElapsed()) / 1e6;
            if (somar && !v.empty())
                v.back() += ms;
            else
                v.push_back(ms);
        }
    }

    MYSQL* m_;
    bool medir_ = false;
    std::map<std::string, std::vector<double>> tempos_;
    QByteArray cabecalho_, numero_, estoque_, itens_, pagamentos_;
    std::vector<QByteArray> limpeza_;
};

} // namespace vendabench
