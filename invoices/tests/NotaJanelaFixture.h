#pragma once
// What the invoice windows' tests share: the session (branch 00001, operator ANA at workstation EST1 on
// 14/12/2026), the branch's invoice settings and emitter data, the settings loaded as the program loads
// them, the pickers the invoice entry calls answered, and the services they replaced put back.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "customers/Servicos.h"
#include "invoices/Servicos.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QTabWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace notas_teste {

class NotaJanelaTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        definirConexao(testkit::databaseSettings());
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = QStringLiteral("EST1");
        glb_data = QDate(2026, 12, 14);
    }
    void TearDown() override
    {
        if (clienteTrocado)
            clientes::servicos() = clientes::Servicos{};
        notas::telasExternas() = notas::TelasExternas{};
    }

    // The settings row of a branch typing NF-e: the series, outgoing CFOP 5.102, last seal 10, model 55.
    void configuracaoNotas(const QString& serie = QStringLiteral("001"))
    {
        c.exec("insert into configfinanc (codigofilial, EmitirNF_e, serieNF, cfopsaida, ultimoselonf, "
               "modeloDocFiscal) values ('00001', 'S', :s, '5.102', 10, '55')",
               {{"s", serie}});
    }
    // The branch's emitter data in Pernambuco; a branch whose invoices are transmitted has its city.
    void filialEmitente(const QString& cidade = QString())
    {
        c.exec("insert into filiais (codigofilial, descricao, crt, cnae, inscricao, inscricaomunicipal, estado) "
               "values ('00001', 'LOJA', '3', '4711302', '123', '456', 'PE')");
        if (!cidade.isEmpty())
            c.exec("update filiais set cidade=:c where codigofilial='00001'", {{"c", cidade}});
    }
    // A branch that transmits its NF-e from Recife without a preview, ANA allowed to emit them, and the
    // series 001 at number 41.
    void emissorNFe()
    {
        c.exec("delete from tab_municipios where id=2611606");
        c.exec("insert into tab_municipios (id, nome, iduf) values (2611606, 'RECIFE', 26)");
        c.exec("insert into senhas (operador, emitirnfe) values ('ANA', 'S')");
        configuracaoNotas();
        c.exec("update configfinanc set emissornfe='1', previsualizarnfe='' where codigofilial='00001'");
        filialEmitente(QStringLiteral("RECIFE"));
        c.exec("insert into serienf (serie, descricao, sequencial, codigofilial) values ('001', 'UNICA', 41, '00001')");
    }
    // The branch's settings row read as the program reads it at login.
    void carregarConfiguracao()
    {
        _dm().ClientDataSetCf = c.select("select * from configfinanc where codigofilial='00001'");
    }
    // The customer picker answers with that customer.
    void clienteEscolhido(int codigo = 7)
    {
        clienteTrocado = true;
        clientes::servicos().escolherCliente = [this, codigo](QWidget*, const clientes::PreCarga&) {
            clientes::ClienteEscolhido r;
            r.escolhido = true;
            r.cliente = c.select("select * from clientes where codigo=:c", {{"c", codigo}});
            return r;
        };
    }
    // The operation picker answers with that CFOP.
    void operacaoEscolhida(const QString& cfop)
    {
        notas::telasExternas().escolherOperacao = [this, cfop](QWidget*) {
            return c.select("select * from nfoperacao where codigo=:c", {{"c", cfop}});
        };
    }
    // The entry of a typed invoice (its items in the invoice's own work table) shown.
    static void mostrarNotaDigitada(T_frmNotaFiscal& w)
    {
        w.avulsa = true;
        w.arquivovenda = "vendanf";
        testkit::mostrar(w);
    }
    // The header CFOP and the recipient from the pickers, then the items typed by code and quantity,
    // each at the price proposed and confirmed with "&OK".
    void prepararNota(T_frmNotaFiscal& w, const std::vector<std::pair<QString, QString>>& itens)
    {
        testkit::clicar(w, "CFOP");
        testkit::clicar(w, "Buscar dados cliente");
        testkit::escolherAba(w.PageControl1, "Itens");
        testkit::clicarEm(w.txtcodigo);
        for (const auto& [codigo, qtd] : itens) {
            // After OK the code box has the focus with its text selected.
            testkit::digitarEnter(codigo);
            testkit::digitarEnter(qtd);
            testkit::tecla(Qt::Key_Return);
            testkit::tecla(Qt::Key_Return);
            testkit::clicar(w, "&OK");
        }
    }
    QStringList linhas(const QString& sql) { return testkit::linhas(c, sql); }

    Connection& c = testkit::db();

private:
    bool clienteTrocado = false;
};

} // namespace notas_teste
