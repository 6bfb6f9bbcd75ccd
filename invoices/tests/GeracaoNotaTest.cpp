// The checks before an invoice is generated, each with its message, kind and the field it focuses,
// over one small invoice that passes them all.

#include "invoices/GeracaoNota.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>

namespace geracao_nota_test {

using namespace notas;

// Fixture holding an invoice that passes the checks, spread over database rows (item, product,
// operation, settings, municipality) and the fields of d. Tests break one thing at a time and look
// at the refusal that verificarGeracao returns, or at what it changed in d.
class GeracaoNotaTest : public ::testing::Test {
protected:
    // Also called by hand before each case of the table test, so it must be repeatable: rows are
    // deleted before they are inserted and d starts afresh.
    void SetUp() override
    {
        testkit::clearTables({"vendas", "produtos", "nfoperacao", "configfinanc"});
        // Only this municipality is replaced; the rest of the table is left as it is, unlike the
        // tables cleared above.
        c.exec("delete from tab_municipios where id=2611606");
        c.exec("insert into tab_municipios (id, nome, iduf) values (2611606, 'RECIFE', 26)");
        c.exec("insert into configfinanc (codigofilial, EmitirNF_e, modeloDocFiscal) values ('00001', 'S', '55')");
        // 5.949 is registered with type E although it starts with 5. It therefore passes the
        // first-digit check of step 7 for an outgoing invoice and is stopped only at step 15,
        // which looks at the register.
        c.exec("insert into nfoperacao (codigo, descricao, tipo) values ('5.102', 'VENDA', 'S'), "
               "('5.949', 'OUTRA', 'E')");
        c.exec("insert into produtos (codigo, codigofilial, descricao, ncm, ncmespecie) values "
               "('1', '00001', 'PARAFUSO', '73181500', '00')");
        // The item's id equals s.estacao, and its total of 120 equals d.bruto, so step 5 finds no
        // difference. The CST 01 codes come with non-zero rates, and the barcode has 13 digits;
        // the cases change these one by one.
        c.exec("insert into vendas (id, codigo, produto, total, cfop, cstpis, cstcofins, pis, cofins, codigobarras) "
               "values ('EST1', '1', 'PARAFUSO', 120, '5.102', '01', '01', 1.65, 7.6, '7891234567890')");
        // Drops what the previous case changed. tipoFrete is not assigned below: its default
        // already satisfies step 10, and the case "sem tipo de frete" clears it.
        d = DadosNota{};
        s.filial = "00001";
        s.estacao = "EST1";
        d.tipo = "1-Saida";
        d.modeloNF = "55 - NF_e Nota Fiscal Eletronica";
        d.crt = "3 - Regime Normal.";
        d.finalidade = "1 - Normal";
        d.cfop = "5.102 - VENDA";
        d.modeloPapel = "1-Padrão carta";
        // Equal dates pass; only an exit date before the emission date is refused.
        d.emissao = d.saida = QDate(2026, 12, 14);
        d.nome = "MERCADINHO BOM";
        d.cnpjCpf = "12345678000190";
        d.endereco = "RUA A";
        d.numero = "10";
        d.bairro = "CENTRO";
        d.cep = "50100000";
        d.municipio = "RECIFE";
        d.estado = "PE";
        d.bruto = Currency::fromUnits(120);
        d.natureza = "Venda";
        // Read after the insert above. A case that changes configfinanc later has to read it
        // again.
        p.cf = LinhaParametros(c.select("select * from configfinanc"));
    }

public:
    // Public because the case lambdas reach these members through a GeracaoNotaTest reference,
    // which protected access would not allow from inside the test's derived class.
    Connection& c = testkit::db();
    Sessao s;
    Parametros p;
    DadosNota d;
};

TEST_F(GeracaoNotaTest, CadaVerificacaoComSuaMensagem)
{
    using R = RecusaGeracao;
    // One row of the table: how to spoil the good invoice, and the refusal expected. The message
    // is stored as UTF-8 and converted when compared.
    struct Caso {
        const char* nome;
        std::function<void(GeracaoNotaTest&)> preparar;
        // Step that must refuse the invoice; 0 means that it passes them all.
        int passo;
        const char* texto;
        QChar tipo;
        R::Campo campo;
        // First step to run. Rows that omit it start at 5. A later start skips checks that would
        // stop the case too early, or resumes after a question: the state registration "123" asks
        // at step 12, and starting at 13 stands for the answer yes.
        int aPartirDe = 5;
    };
    const QString cstEntrada =
        QStringLiteral("CST PIS/COFINS do ítem: \n\rPARAFUSO, está como entrada!\n\rPor favor corrija.");
    // Steps run in ascending order and the first refusal is returned, so each row must pass the
    // steps before its own. Step 5 tolerates a difference of 5.00: items of 120 against a total of
    // 115 pass, against 114.99 they exceed it by 5.01 and are refused. An empty CFOP passes the
    // type check of step 7 and is caught only at step 14.
    const Caso casos[] = {
        {"tudo certo", [](auto&) {}, 0, "", u'I', R::Nenhum},
        {"itens 5,00 acima do total passam", [](auto& t) { t.d.bruto = Currency::fromUnits(115); }, 0, "", u'I',
         R::Nenhum},
        {"itens 5,01 acima do total", [](auto& t) { t.d.bruto = Currency::fromString(u"114.99"); }, 5,
         "Total dos itens maior que o total da NF. Verique os itens !", u'I', R::Nenhum},
        {"sem modelo", [](auto& t) { t.d.modeloNF.clear(); }, 6, "Modelo de Doc Fiscal não pode ser vazio!", u'I',
         R::Cfop},
        {"saída com CFOP de entrada", [](auto& t) { t.d.cfop = "1.102 - COMPRA"; }, 7,
         "Use CFOP que começa com 5,6,7 pois o tipo escolhido é de saída!", u'I', R::Cfop},
        {"entrada com CFOP de saída", [](auto& t) { t.d.tipo = "0-Entrada"; }, 7,
         "Use CFOP que começa com 1,2,3 pois o tipo escolhido é de entrada!", u'I', R::Cfop},
        {"CFOP vazio passa o tipo e para adiante", [](auto& t) { t.d.cfop.clear(); }, 14, "Selecione um código CFOP !",
         u'C', R::Nenhum},
        {"item de saída com CFOP de entrada", [](auto& t) { t.c.exec("update vendas set cfop='1.102'"); }, 8,
         "CFOP do item incorreto. Use CFOP que começa com 5,6,7 pois o tipo escolhido é de saída!", u'I', R::CfopItem},
        {"item de saída com CST PIS de entrada", [](auto& t) { t.c.exec("update vendas set cstpis='50'"); }, 8,
         "CST PIS/COFINS do ítem: \n\rPARAFUSO, está como entrada!\n\rPor favor corrija.", u'I', R::Nenhum},
        {"Simples Nacional não olha o CST PIS",
         [](auto& t) {
             // The row before shows CST 50 refused at step 8 under the normal regime. With crt 1
             // the same code passes, even with a zero PIS rate.
             t.c.exec("update vendas set cstpis='50', pis=0");
             t.d.crt = "1 - Simples Nacional";
         },
         0, "", u'I', R::Nenhum},
        {"emissão depois da saída", [](auto& t) { t.d.saida = QDate(2026, 12, 13); }, 9,
         "Data saida não pode ser menor que data de emissão !", u'I', R::Saida},
        {"município desconhecido", [](auto& t) { t.d.municipio = "ATLANTIDA"; }, 10,
         "Código do município do destinatário não encontrado !", u'C', R::Nenhum},
        {"sem tipo de frete", [](auto& t) { t.d.tipoFrete.clear(); }, 10, "Selecione o tipo do transporte !", u'C',
         R::Nenhum},
        {"transportadora sem CFOP", [](auto& t) { t.d.transportadora.nome = "TRANSLOG"; }, 10,
         "CFOP do Transporte não informado !", u'C', R::Nenhum},
        {"transportadora com CFOP que não é de transporte",
         [](auto& t) {
             // Naming a carrier makes the transport CFOP mandatory. 5.102 is filled in but is a
             // sales code, so the message differs from that of the row with no code.
             t.d.transportadora.nome = "TRANSLOG";
             t.d.cfopTransp = "5.102";
         },
         10, "CFOP informado não é de transporte !", u'C', R::Nenhum},
        {"transportadora com CFOP 5.360",
         [](auto& t) {
             // 5.360 is in the list returned by cfopsTransporte, so the same carrier now passes.
             t.d.transportadora.nome = "TRANSLOG";
             t.d.cfopTransp = "5.360";
         },
         0, "", u'I', R::Nenhum},
        {"produto sem NCM", [](auto& t) { t.c.exec("update produtos set ncm='7318'"); }, 10,
         "Este produto não tem NCM ou Especie NCM\n\rPARAFUSO", u'C', R::Nenhum},
        {"PIS tributado sem alíquota", [](auto& t) { t.c.exec("update vendas set pis=0"); }, 10,
         "Produto com CST de PIS tributado e sem alíquota:\n\rPARAFUSO", u'C', R::Nenhum},
        {"COFINS tributado sem alíquota", [](auto& t) { t.c.exec("update vendas set cofins=0"); }, 10,
         "Produto com CST de COFINS tributado e sem alíquota:\n\rPARAFUSO", u'C', R::Nenhum},
        {"código de barras longo", [](auto& t) { t.c.exec("update vendas set codigobarras='789123456789012'"); }, 10,
         "Produto com código de barras muito extenso, possivelmente errado, favor verifique: \n\rPARAFUSO", u'C',
         R::Nenhum},
        {"sem razão social", [](auto& t) { t.d.nome.clear(); }, 12,
         "Selecione uma razão social. Cliente ou Fornecedor !", u'C', R::Nenhum},
        {"sem CNPJ/CPF", [](auto& t) { t.d.cnpjCpf.clear(); }, 12, "CNPJ ou CPF não podem ser vazio!", u'C', R::Nenhum},
        {"sem CEP", [](auto& t) { t.d.cep.clear(); }, 12, "CEP não pode ser vazio. Altere os dados do Cliente !", u'C',
         R::Nenhum},
        {"inscrição estadual inválida pergunta", [](auto& t) { t.d.inscricao = "123"; }, 12,
         "TOLV.net validou Inscrição Estadual como inválida. No entando a regra aplicada pela SEFAZ pode ser "
         "diferente, deseja continuar ?",
         u'Q', R::Nenhum},
        {"respondido sim, segue", [](auto& t) { t.d.inscricao = "123"; }, 0, "", u'I', R::Nenhum, 13},
        {"valor zero", [](auto& t) { t.d.bruto = Currency(); }, 13, "Valor da nota fiscal não pode ser '0.00'!", u'C',
         R::Nenhum, 6},
        {"valor zero em complementar passa",
         [](auto& t) {
             // Both zero-value rows start at step 6, since at step 5 items of 120 would already
             // exceed a total of 0. At step 13 a complementary invoice may be zero, a normal one
             // may not.
             t.d.bruto = Currency();
             t.d.finalidade = "2 - NF_e Complementar";
         },
         0, "", u'I', R::Nenhum, 6},
        {"sem modelo de papel", [](auto& t) { t.d.modeloPapel.clear(); }, 14, "Selecione um modelo den nota !", u'C',
         R::Nenhum},
        {"CFOP de entrada no cadastro", [](auto& t) { t.d.cfop = "5.949 - OUTRA"; }, 15,
         "O CFOP usado não é o cfop de Entrada de produtos !", u'C', R::Nenhum},
        {"endereço incompleto", [](auto& t) { t.d.bairro.clear(); }, 16,
         "Todos os campos do endereço tem que estarem preenchidos,endereco, bairro,número. Altere o cadastro do "
         "Cliente para prosseguir !",
         u'C', R::Nenhum},
        {"sem modelo nas configurações",
         [](auto& t) {
             // The check works from p.cf, so changing the table alone would leave the old model 55
             // in place; the next line loads the changed row.
             t.c.exec("update configfinanc set modeloDocFiscal=''");
             t.p.cf = LinhaParametros(t.c.select("select * from configfinanc"));
         },
         17, "Nas configurações na Aba faturamento. Escolha o modelo do Doc. Fiscal antes de prosseguir !", u'C',
         R::Nenhum},
        {"modelo 4 sem selo", [](auto& t) { t.d.modeloPapel = "4-Carta com fatura"; }, 18,
         "Digite o número do selo fiscal!", u'C', R::Selo},
    };
    for (const Caso& k : casos) {
        // Adds the case name to failure output, since all rows share the same assertions.
        SCOPED_TRACE(k.nome);
        // Restores the good invoice. Without it, the changes of earlier cases would pile up and a
        // row could be refused for another row's reason.
        SetUp();
        k.preparar(*this);
        const RecusaGeracao r = verificarGeracao(c, s, p, d, k.aPartirDe);
        EXPECT_EQ(r.passo, k.passo);
        EXPECT_EQ(r.texto, QString::fromUtf8(k.texto));
        // For a passing case only the step and the empty text are compared; the kind and field in
        // those rows are fillers.
        if (k.passo) {
            EXPECT_EQ(r.tipo, k.tipo);
            EXPECT_EQ(r.campo, k.campo);
        }
    }
}

TEST_F(GeracaoNotaTest, ListasENaturezaPeloCfop)
{
    // The size check catches codes added or dropped beyond the samples below.
    EXPECT_EQ(cfopsTransporte().size(), 33);
    for (const char* cfop : {"1.350", "1.356", "2.350", "5.351", "5.357", "5.359", "5.360", "6.360", "7.358"})
        EXPECT_TRUE(cfopsTransporte().contains(cfop)) << cfop;
    // Membership goes by exact code, not by a range or a shared ending: 1.350 is in the list but
    // 5.350 is not, and 5.351 is but 7.351 is not.
    for (const char* cfop : {"5.350", "5.358", "7.351"})
        EXPECT_FALSE(cfopsTransporte().contains(cfop)) << cfop;
    struct Caso {
        const char* cfop;
        const char* natureza;
    };
    // The first three codes must replace the nature, while 5.102 must leave "Venda" as it was.
    for (const Caso& k :
         {Caso{"5.202", "Devolucao"}, Caso{"6.901", "Remessa para industrialização"},
          Caso{"1.904", "Retorno de remessa para venda fora do estabelecimento"}, Caso{"5.102", "Venda"}}) {
        // Reset on each turn, because verificarGeracao writes to d and the result of one case
        // would otherwise carry into the next.
        d.natureza = "Venda";
        d.cfop = k.cfop;
        // The type follows the first digit: 1.904 is an entry, the codes starting with 5 or 6 are
        // exits.
        d.tipo = k.cfop[0] == '1' ? "0-Entrada" : "1-Saida";
        // Starting at 11 leaves out the item checks, whose row still carries CFOP 5.102 whatever
        // the case sets. The returned refusal is ignored; what counts is the nature written to d.
        verificarGeracao(c, s, p, d, 11);
        EXPECT_EQ(d.natureza, QString::fromUtf8(k.natureza)) << k.cfop;
    }
}

} // namespace geracao_nota_test
