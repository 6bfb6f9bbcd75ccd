// The return, the document items and the items to deliver driven as a person does: a return opened
// from a sale document takes one item (net of its discount share) and then all, is finished under a
// release and its note printed, and is seen in view mode as the withdrawal's return panel shows it; two lines of a sale
// are marked for deposit delivery, one is delivered partly and then all, the receipt printed, and the
// document list shows the delivery concluded.

#include "app/Telas.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "sales_documents/screens/T_FrmDocItens.h"
#include "sales_documents/screens/T_FrmDocs.h"
#include "sales_documents/screens/T_frmaentregar.h"
#include "sales_documents/screens/T_frmdevolucao.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace devolucao_janela_test {

using namespace testkit;
using documentos_teste::DocumentosBase;
using documentos_teste::kIp;

class DevolucaoJanelaTest : public DocumentosBase {
protected:
    void SetUp() override
    {
        DocumentosBase::SetUp();
        definirConexao(testkit::databaseSettings());
        acesso::setSenhaRapidaParaTestes(true);
        glb_filial = QStringLiteral("00001");
        glb_operador = QStringLiteral("ANA");
        glb_ip = kIp;
        glb_tabelaProdutos = QStringLiteral("produtos");
        glb_data = c.scalar(QStringLiteral("select current_date")).toDate();
        testkit::clearTables({"senhas", "ecf", "filiais", "contdevolucao", "devolucao", "classe"});
        c.exec(QStringLiteral("insert into senhas (operador, senha, pesquisadocs, vendevolucao, vendexcluiritem, "
                              "entregaposterior, concluirentrega) values ('ANA', '', 'S', 'N', 'S', 'S', 'S')"));
        c.exec(QStringLiteral("insert into ecf (id) values (:ip)"), {{"ip", kIp}});
        c.exec(
            QStringLiteral("insert into filiais (codigofilial, descricao, fantasia, endereco, bairro, cidade, estado, "
                           "telefone1) values ('00001', 'MATRIZ', 'LOJA MODELO', 'RUA X', 'CENTRO', 'CIDADE', 'SP', "
                           "'5555')"));
        c.exec(QStringLiteral("update configfinanc set PerClasse='N'"));
        c.exec(QStringLiteral("update produtos set precovenda=25, customedio=6"));
        _dm().ClientDataSetCf = c.select(QStringLiteral("select * from configfinanc where codigofilial='00001'"));
        _dm5().ClientDataSetECF = c.select(QStringLiteral("select * from ecf where id=:ip"), {{"ip", kIp}});
        app::instalarServicosDocumentos();
    }
    static QString textoDa(const report::Document& d)
    {
        QString t;
        for (const QStringList& p : d.textPages)
            t += p.join(QLatin1Char('\n')) + QLatin1Char('\n');
        return t;
    }
    static QStringList linhasDe(const QString& t)
    {
        QStringList l;
        for (const QString& x : t.split(QLatin1Char('\n')))
            if (!x.trimmed().isEmpty())
                l << x;
        return l;
    }
};

TEST_F(DevolucaoJanelaTest, DevolucaoDeDocumentoUmItemDepoisTodosFinalizaEVeNaSangria)
{
    const int doc = venderMisto();
    // The sale's discount share of the A1 line: 4.00 over 2 units.
    c.exec(QStringLiteral("update venda set ratdesc=4 where codigo='A1'"));
    c.exec(QStringLiteral("update venda set vendedor='001'"));
    c.exec(QStringLiteral("insert into senhas (operador, senha, vendevolucao) values ('CHEFE', :s, 'S')"),
           {{"s", acesso::hashSenha(QStringLiteral("123"))}});
    Responder r;
    QString nota;
    T_frmdevolucao w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnumero"));
    clicar(w, QStringLiteral("Criar nova"));
    const qint64 numero = w.txtnumero->text().toLongLong();
    ASSERT_GT(numero, 0);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdoc"));
    digitarEnter(QString::number(doc));
    ASSERT_TRUE(w.docItens->isVisible());
    EXPECT_EQ(w.docItens->DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(w.txtvendedor->currentText(), QStringLiteral("001 PEDRO"));
    EXPECT_EQ(w.txtnome->text(), QStringLiteral("MARIA"));

    // One item: the A1 line at its price net of the discount share, all of it to the deposit.
    clicar(*w.docItens, QStringLiteral("Devolver ítem"));
    // The return comes to the front with the item filled in: the items are a plain window, which a
    // window manager does not keep above the return as it keeps a dialog over its parent.
    EXPECT_EQ(w.docItens->windowType(), Qt::Window);
    EXPECT_EQ(QApplication::activeWindow(), &w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    EXPECT_EQ(w.txtPreco->text(), QStringLiteral("18.00"));
    // More than the sale had is told, and the quantity waits to be mended.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitarEnter(QStringLiteral("3"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Quantidade maior que a vendida no documento !\rVendida: 2.000   Informada: 3.000"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    const auto mensagens = r.texts().size();
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.texts().size(), mensagens) << r.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdep"));
    EXPECT_EQ(w.txtdep->text(), QStringLiteral("2.00"));
    digitarEnter(QStringLiteral("1"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtprat"));
    EXPECT_EQ(w.txtprat->text(), QStringLiteral("1.00"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtitem"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas("select codigo, quantidade, deposito, prateleiras, preco, total, encerrado from devolucao"),
              QStringList{"A1 2.000 1.00 1.00 18.0000 36.0000 N"});
    EXPECT_EQ(w.txtTotal->text(), QStringLiteral("36.00"));
    EXPECT_EQ(QApplication::activeWindow(), w.docItens); // back to the document's items

    // The same code once more is refused.
    clicar(*w.docItens, QStringLiteral("Devolver ítem"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Código já lançado nesta devolução !"));

    // All items: the lines not in the return yet, to the shelves.
    clicar(*w.docItens, QStringLiteral("Devolver Todos ítens"));
    clicar(w.docItens->rbPrateleira);
    EXPECT_TRUE(w.docItens->rbPrateleira->isChecked());
    clicar(*w.docItens, QStringLiteral("OK"));
    EXPECT_FALSE(w.docItens->isVisible());
    EXPECT_EQ(linhas("select codigo, quantidade, deposito, prateleiras, preco from devolucao order by inc"),
              (QStringList{"A1 2.000 1.00 1.00 18.0000", "B2 3.000 0.00 3.00 20.0000"}));
    EXPECT_EQ(w.txtTotal->text(), QStringLiteral("96.00"));

    // The finish under CHEFE's release, and the note in the preview.
    r.clear();
    r.onDialog([](QDialog& d) {
        mostrar(d);
        digitarEnter(QStringLiteral("CHEFE"));
        digitar(QStringLiteral("123"));
        clicar(d, QStringLiteral("OK"));
        return d.result();
    });
    r.onDialog([&](QDialog& d) {
        nota = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
        return 0;
    });
    clicar(w, QStringLiteral("Finaliza"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("ANA, confirma o encerramento da devolução ?")});
    EXPECT_EQ(linhas("select distinct encerrado, usuario, vendedor, cliente, documento from devolucao"),
              QStringList{QStringLiteral("S CHEFE 001 MARIA %1").arg(doc)});
    const QStringList l = linhasDe(nota);
    ASSERT_GE(l.size(), 14);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Pedido de Devolução de Mercadoria Número:%1").arg(numero)));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("Vendedor: 001   Operador: ANA")));
    EXPECT_EQ(l[3], QStringLiteral("Cliente:MARIA"));
    EXPECT_EQ(l[5], QStringLiteral("Documento : %1").arg(doc));
    EXPECT_EQ(l[9], QStringLiteral(" A1    PRODUTO A1                        2.00   18.00    36.00"));
    EXPECT_EQ(l[10], QStringLiteral(" B2    PRODUTO B2                        3.00   20.00    60.00"));
    EXPECT_EQ(l[11], QStringLiteral("Total da devolução => R$96.00"));
    EXPECT_EQ(l[13], QStringLiteral("OBS.: Crédito para compra de outro produto."));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdoc"));
    w.hide();

    // The withdrawal's "Ver &Itens" (what app/ installs in its hook): the return in view mode, nothing
    // to change.
    int linhasVistas = -1;
    bool itemLivre = true, finaliza = true;
    r.onDialog([&](QDialog& d) {
        auto& v = dynamic_cast<T_frmdevolucao&>(d);
        linhasVistas = v.DBGrid1->model()->rowCount();
        itemLivre = v.txtitem->isEnabled();
        finaliza = v.btfinaliza->isEnabled();
        return 0;
    });
    documentos::verDevolucao(nullptr, int(numero), true);
    EXPECT_EQ(linhasVistas, 2);
    EXPECT_FALSE(itemLivre);
    EXPECT_FALSE(finaliza);
}

// A sale made at the cash desk by a cashier without a seller is recorded with seller "000". Its return
// takes that seller: the seller box shows it and cannot be changed, "Devolver ítem" asks for no seller,
// and the rows keep "000" through the finish. The return then pays part of a sale of seller 001: the
// negative lines it leaves in that sale stay "000", so 001's commission counts only his own sale.
TEST_F(DevolucaoJanelaTest, AReturnOfADocumentIsChargedToThatDocumentsSeller)
{
    testkit::clearTables({"vendaarquivo", "comissao"});
    const int doc = venderMisto();
    c.exec(QStringLiteral("update venda set vendedor='000'"));
    c.exec(QStringLiteral("update contdocs set vendedor='000'"));
    c.exec(QStringLiteral("update senhas set vendevolucao='S' where operador='ANA'"));
    Responder r;
    T_frmdevolucao w;
    mostrar(w);
    clicar(w, QStringLiteral("Criar nova"));
    const qint64 numero = w.txtnumero->text().toLongLong();
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtdoc"));
    digitarEnter(QString::number(doc));
    ASSERT_TRUE(w.docItens->isVisible());
    EXPECT_EQ(w.txtvendedor->currentText(), QStringLiteral("000"));
    EXPECT_FALSE(w.txtvendedor->isEnabled());

    r.clear();
    clicar(*w.docItens, QStringLiteral("Devolver ítem"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdep"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtitem"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas("select codigo, quantidade, vendedor from devolucao"), QStringList{"A1 2.000 000"});
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(u'|').toStdString();

    r.onDialog([](QDialog&) { return 0; }); // the note's preview
    clicar(w, QStringLiteral("Finaliza"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("ANA, confirma o encerramento da devolução ?")});
    EXPECT_EQ(linhas("select distinct encerrado, vendedor, documento from devolucao"),
              QStringList{QStringLiteral("S 000 %1").arg(doc)});
    // Ready for the next return: the seller is chosen again for a free one.
    EXPECT_TRUE(w.txtvendedor->isEnabled());
    w.hide();

    // The return (2 x 20.00 = 40.00) pays part of a sale of 100.00 by seller 001.
    c.exec(QStringLiteral("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, "
                          "total, embalagem, cancelado, vendedor) values (:ip, 1, '00001', 'B2', 'PRODUTO B2', 5, 20, "
                          "100, 1, 'N', '001')"),
           {{QStringLiteral("ip"), kIp}});
    c.exec(QStringLiteral("insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, operador) values "
                          "(:ip, 'DH', 60, current_date, current_date, 'ANA'), "
                          "(:ip, 'DV', 40, current_date, current_date, 'ANA')"),
           {{QStringLiteral("ip"), kIp}});
    pos::CabecalhoVenda cab;
    cab.totalBruto = Currency::fromUnits(100);
    cab.total = Currency::fromUnits(100);
    cab.vendedor = QStringLiteral("001");
    const int venda = pos::gravarVenda(c, cab, kIp, kFilial, QStringLiteral("ANA"), QString::number(numero));
    ASSERT_GT(venda, 0);
    EXPECT_EQ(linhas("select codigo, quantidade, vendedor from venda where numerodevolucao > 0"),
              QStringList{"A1 -2.000 000"});
    // The commission of 001 for the day (the day's lines archived as the closing archives them).
    c.exec(QStringLiteral("insert into vendaarquivo select * from venda"));
    c.exec(QStringLiteral("update vendedores set a = 10, b = 10, c = 10"));
    c.exec(QStringLiteral("CALL CalcularComissao(:ip, '00001', current_date, current_date, '001', 0, 0, 1)"),
           {{QStringLiteral("ip"), kIp}});
    EXPECT_EQ(linhas("select vendedor, sum(valor), sum(devolucao) from comissao group by vendedor"),
              QStringList{"001 100.00 0.00"});
}

TEST_F(DevolucaoJanelaTest, EntregaPeloDepositoParcialTodosERecibo)
{
    const int doc = venderMisto();
    Responder r;
    {
        T_FrmDocItens w;
        w.doc = doc;
        w.btaentregar->show();
        mostrar(w);
        ASSERT_EQ(w.DBGrid1->model()->rowCount(), 2);
        clicar(w, QStringLiteral("Entrega pelo depósito"));
        w.DBGrid1->setFocus();
        tecla(Qt::Key_Down);
        clicar(w, QStringLiteral("Entrega pelo depósito"));
        EXPECT_EQ(r.texts(), QStringList{});
        EXPECT_TRUE(w.PermitirEntrega);
        EXPECT_EQ(w.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("S"));
        EXPECT_EQ(w.DBGrid1->model()->index(1, 0).data().toString(), QStringLiteral("S"));
    }
    EXPECT_EQ(linhas("select codigo, quantidade, quantidadeaentregar from itensaentregar order by inc"),
              (QStringList{"A1 2.00 2.00", "B2 3.00 3.00"}));
    EXPECT_EQ(linhas("select codigo, quantidade, qtdprateleiras, qtdaentregar from produtos order by codigo"),
              (QStringList{"A1 98.00 100.00 2.00", "B2 97.00 100.00 3.00"}));

    QString recibo;
    {
        T_frmaentregar f;
        f.txtdoc->setText(QString::number(doc));
        mostrar(f);
        ASSERT_EQ(f.DBGrid1->model()->rowCount(), 2);
        clicarEm(f.txtqtd);
        EXPECT_EQ(f.txtqtd->text(), QStringLiteral("2.00"));
        f.txtqtd->selectAll();
        digitar(QStringLiteral("1"));
        clicar(f, QStringLiteral("OK"));
        EXPECT_EQ(linhas("select codigo, quantidade, quantidadeaentregar from itensaentregar order by inc"),
                  (QStringList{"A1 2.00 1.00", "B2 3.00 3.00", "A1 -1.00 0.00"}));
        clicar(f, QStringLiteral("Confirma entrega de Todos os Itens"));
        EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Confirma entrega ?"),
                                          QStringLiteral("Confirma entrega de todos os ítens deste documento ?"),
                                          QStringLiteral("Sem itens para entrega no depósito !!")}));
        EXPECT_EQ(linhas("select codigo, qtdaentregar from produtos order by codigo"),
                  (QStringList{"A1 0.00", "B2 0.00"}));
        // The receipt of today's deliveries of the document.
        f.DBGrid1->setFocus();
        tecla(Qt::Key_End, Qt::ControlModifier);
        r.onDialog([&](QDialog& d) {
            recibo = textoDa(dynamic_cast<report::PreviewWindow&>(d).document());
            return 0;
        });
        clicar(f, QStringLiteral("Recibo de entrega"));
    }
    const QStringList l = linhasDe(recibo);
    ASSERT_GE(l.size(), 12);
    EXPECT_EQ(l[0], QStringLiteral("LOJA MODELO"));
    EXPECT_EQ(l[5], QStringLiteral("documento....: %1").arg(doc));
    EXPECT_EQ(l[6], QStringLiteral("RECIBO DE ENTREGA DE PRODUTOS  "));
    // Today's deliveries of the document: the partial one, then what was left of each line.
    const QString dia = c.scalar(QStringLiteral("select date_format(current_date, '%d/%m/%Y')")).toString();
    // The document number fills a column of 8, whatever its length.
    const QString coluna = QString::number(doc).leftJustified(8);
    EXPECT_TRUE(
        l[8].startsWith(QStringLiteral("%1A1      PRODUTO A1               1.00    %2").arg(coluna).arg(dia)))
        << l[8].toStdString();
    EXPECT_TRUE(l[9].startsWith(QStringLiteral("%1A1      PRODUTO A1               1.00").arg(coluna)));
    EXPECT_TRUE(l[10].startsWith(QStringLiteral("%1B2      PRODUTO B2               3.00").arg(coluna)));
    EXPECT_TRUE(l[10].endsWith(QStringLiteral("ANA")));
    EXPECT_EQ(l.last(), QStringLiteral("ass. cliente/recebedor                        ass. entregador"));

    // The document list: the delivery concluded.
    EXPECT_EQ(linhas("select entregaconcluida, operadorentrega from contdocs where documento=%1", doc),
              QStringList{"S ANA"});
}

// The refusals of the items window, each with its message and nothing written.
TEST_F(DevolucaoJanelaTest, RecusasDosItensDoDocumento)
{
    const int doc = venderMisto();
    struct Caso {
        const char* nome;
        bool permitirEntrega, todos, jaMarcado;
        const char* botao;
        QString mensagem;
    };
    const QList<Caso> casos{
        {"entrega concluída", false, false, false, "Entrega pelo depósito",
         QStringLiteral("Documento com entrega já finalizada!")},
        {"romaneio de entrega concluída", false, false, false, "Selecionar Item para Entregar (Romaneio)",
         QStringLiteral("Documento com entrega já finalizada!")},
        {"todos com itens já marcados", true, true, true, "Entrega pelo depósito",
         QStringLiteral("Não é possível incluir todos os itens, quando já tem itens selecionado !")},
        {"todos", true, true, false, "Entrega pelo depósito", QStringLiteral("Incluído todos os itens !")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        testkit::clearTables({"itensaentregar"});
        c.exec(QStringLiteral("update venda set aentregar='N', romaneio='N'"));
        if (k.jaMarcado)
            c.exec(QStringLiteral("insert into itensaentregar (documento, codigo, quantidade, quantidadeaentregar) "
                                  "values (:d, 'A1', 2, 2)"),
                   {{"d", doc}});
        const QStringList antes = linhas("select codigo, quantidade, quantidadeaentregar from itensaentregar");
        Responder r;
        T_FrmDocItens w;
        w.doc = doc;
        w.PermitirEntrega = k.permitirEntrega;
        w.btaentregar->show();
        w.btromaneio->show();
        mostrar(w);
        if (k.todos)
            clicar(w.chkTodos);
        clicar(w, QString::fromUtf8(k.botao));
        EXPECT_EQ(r.texts(), QStringList{k.mensagem});
        if (QString::fromUtf8(k.nome) == QLatin1String("todos"))
            EXPECT_EQ(linhas("select codigo, quantidadeaentregar from itensaentregar order by inc"),
                      (QStringList{"A1 2.00", "B2 3.00"}));
        else
            EXPECT_EQ(linhas("select codigo, quantidade, quantidadeaentregar from itensaentregar"), antes);
    }
}

// The items to deliver: more than is pending is refused and put back; delivering all needs a document;
// the document list picks one.
TEST_F(DevolucaoJanelaTest, RecusasDosItensAEntregar)
{
    const int doc = venderMisto();
    c.exec(QStringLiteral("insert into itensaentregar (documento, codigofilial, codigo, descricao, quantidade, "
                          "quantidadeaentregar, data) values (:d, '00001', 'A1', 'PRODUTO A1', 2, 2, current_date)"),
           {{"d", doc}});
    Responder r;
    T_frmaentregar f;
    mostrar(f);
    clicar(f, QStringLiteral("Seleciona"));
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 1);
    clicarEm(f.txtqtd);
    f.txtqtd->selectAll();
    digitar(QStringLiteral("5"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Quantidade não existe !")});
    EXPECT_EQ(f.txtqtd->text(), QStringLiteral("2.00"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    EXPECT_FALSE(f.btentrega->isEnabled());
    f.btentregaClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("Entrega de todos os ítens apenas com filtro por documento !"));
    EXPECT_EQ(linhas("select quantidadeaentregar from itensaentregar"), QStringList{"2.00"});

    // The button beside the document: today's documents of the branch as a picker.
    QString lista;
    r.onDialog([&](QDialog& d) {
        lista = QString::fromLatin1(d.metaObject()->className());
        return 0;
    });
    clicar(f.btdocumento);
    EXPECT_EQ(lista, QStringLiteral("T_FrmDocs"));
    EXPECT_EQ(f.txtdoc->text(), QString::number(doc));
}

// A return without a document, typed from the first field to the finish with keys only: the seller is
// picked with the arrows (typed letters are dropped), the item by its code.
TEST_F(DevolucaoJanelaTest, DevolucaoLivreSoPeloTeclado)
{
    c.exec(QStringLiteral("update senhas set vendevolucao='S' where operador='ANA'"));
    Responder r;
    T_frmdevolucao w;
    mostrar(w);
    clicar(w, QStringLiteral("Criar nova"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtdoc"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.txtdoc->text(), QStringLiteral("0"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("txtvendedor"));
    digitar(QStringLiteral("x"));
    EXPECT_EQ(w.txtvendedor->currentIndex(), -1);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(w.txtvendedor->currentText(), QStringLiteral("002 PAULA"));
    tecla(Qt::Key_Up);
    EXPECT_EQ(w.txtvendedor->currentText(), QStringLiteral("001 PEDRO"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtnome"));
    digitar(QStringLiteral("JOSE"));
    r.clear();
    for (int i = 0; i < 12 && nomeFocado() != QStringLiteral("txtcodigo"); ++i) {
        const QString antes = nomeFocado();
        tecla(Qt::Key_Tab);
        ASSERT_NE(nomeFocado(), antes);
    }
    digitarEnter(QStringLiteral("A1"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtqtd"));
    const QString preco = w.txtPreco->text();
    EXPECT_EQ(w.txtitem->text(), preco); // one unit at its price
    digitar(QStringLiteral("2"));
    // "Total  item:" follows the quantity as it is typed.
    EXPECT_EQ(w.txtitem->text(), (Currency::fromString(preco) * Currency::fromUnits(2)).format(u"##0.00"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtdep"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtprat"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtitem"));
    EXPECT_EQ(w.txtitem->text(), (Currency::fromString(preco) * Currency::fromUnits(2)).format(u"##0.00"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas("select codigo, quantidade, documento from devolucao"), QStringList{"A1 2.000 0"});
    EXPECT_TRUE(r.texts().isEmpty()) << r.texts().join(QLatin1Char('|')).toStdString();

    clicar(w, QStringLiteral("Finaliza"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("ANA, confirma o encerramento da devolução ?")});
    EXPECT_EQ(linhas("select distinct encerrado, vendedor, cliente from devolucao"), QStringList{"S 001 JOSE"});
}

// The items listing ends with the document's totals under their printed captions.
TEST_F(DevolucaoJanelaTest, ListagemDosItensComOsTotais)
{
    const int doc = venderMisto();
    Responder r;
    T_FrmDocItens w;
    w.doc = doc;
    mostrar(w);
    const QString texto = w.listagem(QStringLiteral("LOJA"), QDateTime::currentDateTime()).textDump();
    const DataSet d = c.select(QStringLiteral("select totalbruto, desconto, encargos, total from contdocs "
                                              "where documento = :d"),
                               {{QStringLiteral("d"), doc}});
    const auto v = [&](const char* n) { return d.field(0, QString::fromLatin1(n)).asCurrency().format(u"##0.00"); };
    for (const QString& linha :
         {QStringLiteral("Quantidade de ítens :2"), QStringLiteral("Total Bruto :") + v("totalbruto"),
          QStringLiteral("Desconto :") + v("desconto"), QStringLiteral("Encargos :") + v("encargos"),
          QStringLiteral("Total pago :") + v("total")})
        EXPECT_TRUE(texto.contains(linha)) << linha.toStdString() << "\n" << texto.toStdString();
}

} // namespace devolucao_janela_test
