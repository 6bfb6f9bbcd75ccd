// The document list's reprint ("Reimprimir" and its menu MenuImp) and its A4 listing.
#include "sales_documents/screens/T_FrmDocs.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/VendaAtual.h"
#include "printing/DadosCupom.h"
#include "printing/Servicos.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/Estorno.h"
#include "sales_documents/Reimpressao.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/ListagemDocs.h"

#include <QAction>
#include <QMenu>

namespace {

// The workstation's rebuilt work rows go whatever way the reprint ends, errors included.
struct LinhasDaReimpressao {
    // The caller sets ativas itself, so building the object deletes nothing by itself; estacao is
    // kept as a copy for the destructor.
    explicit LinhasDaReimpressao(const QString& e) : estacao(e) {}
    // Runs on each way out of the scope that holds the object, so the early returns of
    // reimpressaoVenda() need no clean-up of their own. The deletion goes through comErroMostrado
    // because an exception leaving a destructor while another is in flight would end the program.
    ~LinhasDaReimpressao()
    {
        if (ativas)
            ui::comErroMostrado([&] { documentos::apagarLinhas(_dm3().ConnecDm3, estacao); });
    }
    QString estacao;
    // While false the destructor leaves the work rows alone. It has to be true before the first
    // row is written, or a rebuild that stops halfway would leave its rows behind.
    bool ativas = false;
};

// Yes gives true. The callers put this last in their conditions, so the question appears after the
// cheaper tests have passed.
bool perguntar(const QString& texto)
{
    return T_frmMensagens::Mensagem(texto, QLatin1Char('Q'), {mbSim, mbNao});
}

} // namespace

// Two chances to be allowed: the operator's own right, then a release asked for this operation. A
// failed lookup returns false at once, without offering the release, because direito would then
// say nothing about the operator.
bool T_FrmDocs::conferirDireitoImpressao(const QString& operacao)
{
    bool direito = false;
    if (!executar([&] { direito = acesso::temDireito(QStringLiteral("outimpcupom")); }))
        return false;
    return direito || acesso::pedirLiberacao(QStringLiteral("outimpcupom"), operacao);
}

// Receipts and sales exclude each other here: a receipt row opens Recibo1, a sale row opens the
// sale papers. With no current row, l is negative, recibo stays false and the sale entries remain
// enabled; reimpressao() then asks recusaReimpressao() about that row.
void T_FrmDocs::MenuImpPopup()
{
    const int l = linhaAtual();
    const bool recibo = l >= 0 && documentos::ehRecebimento(docs_.field(l, QStringLiteral("dpfinanceiro")).asString());
    // These hooks may be empty, so each entry that depends on one is enabled by testing it. The
    // coupon and "all" entries need no hook to start.
    const documentos::TelasExternas& t = documentos::telasExternas();
    Recibo1->setEnabled(recibo && bool(t.recibo));
    odos1->setEnabled(!recibo);
    Cupom1->setEnabled(!recibo);
    Carn1->setEnabled(!recibo && bool(t.papelVenda));
    Notapromissria1->setEnabled(!recibo && bool(t.papelVenda));
    Boletobancrio1->setEnabled(!recibo && bool(t.papelVenda));
    Contratodevenda1->setEnabled(!recibo && bool(t.contrato));
    PreencherCheque1->setEnabled(bool(t.papelVenda));
}

void T_FrmDocs::odos1Click()
{
    if (!conferirDireitoImpressao(QStringLiteral("Reimpressão de documentos")))
        return;
    TipoReimpressao = QStringLiteral("Todos");
    reimpressao();
}

// The PAF refusal comes before the right, so nobody is asked to release a print that would be
// refused anyway.
void T_FrmDocs::Cupom1Click()
{
    if (glb_PAF && parametros_.cf.letra(QStringLiteral("EmitirNF_e")) == QLatin1String("N")) {
        aviso(QStringLiteral("PAF-ECF - Somente retaguarda.\n\rUtilize o DeraZUZ.net para imprimir prévendas e "
                             "DAV´s."),
              QLatin1Char('C'));
        return;
    }
    if (!conferirDireitoImpressao(QStringLiteral("Reimprimir cupom")))
        return;
    TipoReimpressao = QStringLiteral("Cupom");
    reimpressao();
}

void T_FrmDocs::Carn1Click()
{
    if (!conferirDireitoImpressao(QStringLiteral("Reimprimir carnet")))
        return;
    TipoReimpressao = QStringLiteral("Carnê");
    reimpressao();
}

// The model setting counts as unset when it is blank or "0"; with either, the click ends at the
// notice and TipoReimpressao keeps its earlier value.
void T_FrmDocs::Notapromissria1Click()
{
    const QString modelo = parametros_.ecf.texto(QStringLiteral("modelopromiss")).trimmed();
    if (modelo.isEmpty() || modelo == QLatin1String("0")) {
        aviso(QStringLiteral("Não existe uma Nota Promissória configuração, por favor acesse as configuração e escolha "
                             "um modelo de Nota Promissória."),
              QLatin1Char('I'));
        return;
    }
    TipoReimpressao = QStringLiteral("Nota");
    reimpressao();
}

// Sets no TipoReimpressao: the menu enables this entry for receipt rows, and reimpressao() sends
// those to reimpressaoRecibo(), which does not read it.
void T_FrmDocs::Recibo1Click()
{
    if (!conferirDireitoImpressao(QStringLiteral("Reimprimir recibo")))
        return;
    reimpressao();
}

void T_FrmDocs::Boletobancrio1Click()
{
    if (!parametros_.cf.sim(QStringLiteral("boletobancario")) &&
        !parametros_.ecf.sim(QStringLiteral("preencherboleto"))) {
        aviso(QStringLiteral("Ative em configurações na Aba Este Terminal a geração de boletos ou o preenchimento !"),
              QLatin1Char('I'));
        return;
    }
    TipoReimpressao = QStringLiteral("Boleto");
    reimpressao();
}

// Bypasses reimpressao() since the contract needs neither rebuilt work rows nor payment sums, just
// the document number. That is why it makes the refusal test itself, before reading a field of row
// l.
void T_FrmDocs::Contratodevenda1Click()
{
    const int l = linhaAtual();
    const QString recusa = documentos::recusaReimpressao(docs_, l);
    if (!recusa.isEmpty()) {
        aviso(recusa, QLatin1Char('E'));
        return;
    }
    if (documentos::telasExternas().contrato)
        documentos::telasExternas().contrato(this, int(docs_.field(l, QStringLiteral("documento")).asInteger()));
}

void T_FrmDocs::PreencherCheque1Click()
{
    TipoReimpressao = QStringLiteral("PreencherCH");
    reimpressao();
}

// Common gate of the menu entries that print through TipoReimpressao. The refusal is settled
// before dpfinanceiro is read, and that field then decides between the receipt path and the sale
// path.
void T_FrmDocs::reimpressao()
{
    const int l = linhaAtual();
    const QString recusa = documentos::recusaReimpressao(docs_, l);
    if (!recusa.isEmpty()) {
        aviso(recusa, QLatin1Char('E'));
        return;
    }
    if (documentos::ehRecebimento(docs_.field(l, QStringLiteral("dpfinanceiro")).asString()))
        reimpressaoRecibo();
    else
        reimpressaoVenda();
}

void T_FrmDocs::reimpressaoRecibo()
{
    // The receipt's own printers ask the right for a receipt of another day and the question.
    const int doc = int(docs_.field(linhaAtual(), QStringLiteral("documento")).asInteger());
    if (documentos::telasExternas().recibo)
        documentos::telasExternas().recibo(this, doc);
    else
        aviso(QStringLiteral("A reimpressão de recibos de parcelas não está disponível nesta instalação."),
              QLatin1Char('I'));
}

void T_FrmDocs::reimpressaoVenda()
{
    const int l = linhaAtual();
    const auto campo = [&](const char* nome) { return docs_.field(l, QString::fromLatin1(nome)); };
    const int doc = int(campo("documento").asInteger());
    // The reprint fills this workstation's work rows: not while it holds a sale in progress.
    bool emVenda = false;
    // A failed check must stop here too: emVenda would still be false and the rebuild could
    // overwrite the rows of an open sale.
    if (!executar([&] { emVenda = pos::estadoCupom(_dm3().ConnecDm3, glb_ip).aberto; }))
        return;
    if (emVenda) {
        aviso(documentos::mensagemVendaEmAndamento(), QLatin1Char('C'));
        return;
    }
    // This is a notice and not a refusal: the reprint goes on, and code 0 is allowed for again
    // when the delivery data is judged.
    if (campo("codigocliente").asInteger() == 0)
        aviso(QStringLiteral("Documento não foi venda no crediário!"), QLatin1Char('E'));

    // Created after the open-sale test on purpose: an active guard before that return would delete
    // the rows of the sale in progress. It is armed just before the rebuild, so a partial rebuild
    // is cleared as well.
    LinhasDaReimpressao linhas(glb_ip);
    documentos::SomasPagamento somas;
    linhas.ativas = true;
    if (!executar([&] { somas = documentos::reconstruirLinhas(_dm3().ConnecDm3, glb_ip, doc); }))
        return;

    // Totals and discounts come from the list row, while the split by means of payment comes from
    // the rebuilt sums. Both are copied here, so the papers do not depend on the work rows for
    // these figures.
    documentos::DadosPapelVenda papel;
    papel.documento = doc;
    papel.total = campo("total").asCurrency();
    papel.desconto = campo("desconto").asCurrency();
    papel.encargos = campo("encargos").asCurrency();
    papel.valorServicos = campo("valorservicos").asCurrency();
    papel.descontoServicos = campo("descontoservicos").asCurrency();
    papel.dinheiro = somas.dinheiro;
    papel.cheque = somas.cheque;
    papel.cartao = somas.cartao;
    papel.crediario = somas.crediario;
    papel.devolucao = somas.devolucao;
    papel.vendedor = campo("vendedor").asString();
    papel.classe = campo("classe").asString();
    papel.cartaoFidelidade = campo("cartaofidelidade").asString().trimmed().isEmpty()
                                 ? QStringLiteral("0")
                                 : campo("cartaofidelidade").asString();
    // Does nothing when the papelVenda hook is empty. papel is captured by reference, so it must
    // be filled before the first call.
    const auto imprimirPapel = [&](documentos::PapelVenda qual) {
        if (documentos::telasExternas().papelVenda)
            documentos::telasExternas().papelVenda(this, qual, papel);
    };

    // Cheque filling stands apart from the sequence below and asks no question; the guard removes
    // the rebuilt rows on this return.
    if (TipoReimpressao == QLatin1String("PreencherCH")) {
        imprimirPapel(documentos::PapelVenda::PreencherCheque);
        return;
    }

    const bool todos = TipoReimpressao == QLatin1String("Todos");
    // Documents marked "Crediario" skip the coupon and go straight to the instalment papers. The
    // question is the last operand, so it is not shown for a carnê, note or boleto choice.
    if (campo("dpfinanceiro").asString() != QLatin1String("Crediario") &&
        (todos || TipoReimpressao == QLatin1String("Cupom")) && perguntar(QStringLiteral("Reimprimir Cupom ?"))) {
        if (glb_PAF && parametros_.cf.letra(QStringLiteral("EmitirNF_e")) == QLatin1String("N")) {
            aviso(QStringLiteral("PAF-ECF - Somente retaguarda.\n\rUtilize o DeraZUZ.net para imprimir prévendas e "
                                 "DAV´s."),
                  QLatin1Char('C'));
            return;
        }
        // A workstation that never chose a coupon layout prints the default one, "02- Carta" (the
        // layout the settings restore and a new workstation row takes).
        QString modelo = parametros_.ecf.texto(QStringLiteral("modelocupom")).trimmed().left(2);
        if (modelo.isEmpty())
            modelo = QStringLiteral("02");
        // Codes are compared as two-character text: "02- Carta" has been cut to "02" and is found,
        // whereas a setting of "2" would not match and would lead to the warning below.
        static const QStringList modelos{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                         QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                         QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                         QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
        if (modelos.contains(modelo)) {
            printing::DadosRecibo d;
            d.documento = doc;
            d.ip = glb_ip;
            d.filial = campo("codigofilial").asString();
            d.operador = campo("operador").asString();
            d.dataHora = printing::dataHoraRecibo();
            d.linhasDaEstacao = true;
            // The delivery data of the document, unless it is only the customer's own address.
            const QString endereco = campo("enderecoentrega").asString().trimmed();
            const QString obs = campo("observacao").asString().trimmed();
            const QString obsEntrega = campo("obsentrega").asString().trimmed();
            if (!endereco.isEmpty() || !obs.isEmpty() || !obsEntrega.isEmpty()) {
                QString enderecoCliente;
                // The result is ignored on purpose of the flow: if the lookup fails,
                // enderecoCliente stays empty, so a filled delivery address counts as different
                // and is printed.
                executar([&] {
                    enderecoCliente = _dm3()
                                          .ConnecDm3
                                          .scalar(QStringLiteral("select endereco from clientes where codigo=:c"),
                                                  {{QStringLiteral("c"), campo("codigocliente").asInteger()}})
                                          .toString()
                                          .trimmed();
                });
                // Example: customer 15 lives at "Rua A, 10". The same delivery address with no
                // notes gives false; adding a note, changing the address or having customer code 0
                // gives true.
                d.entrega.ativa = !(campo("codigocliente").asInteger() != 0 && enderecoCliente == endereco &&
                                    obs.isEmpty() && obsEntrega.isEmpty());
                d.entrega.responsavel = campo("responsavelreceber").asString();
                d.entrega.endereco = endereco;
                d.entrega.numero = campo("numeroentrega").asString();
                d.entrega.bairro = campo("bairroentrega").asString();
                d.entrega.cep = campo("cepentrega").asString();
                d.entrega.cidade = campo("cidadeentrega").asString();
                d.entrega.data = campo("dataentrega").asDate().toString(QStringLiteral("dd/MM/yyyy"));
                d.entrega.hora = campo("horaentrega").asString();
                d.entrega.observacao = obsEntrega;
            }
            executar([&] { printing::servicos().imprimirRecibo(modelo, d); });
        } else {
            aviso(QStringLiteral("O modelo de cupom \"%1\" desta estação não tem impressão disponível: nenhum cupom "
                                 "foi impresso.\rEscolha o modelo em \"1 - Arquivos\" > \"9 - Configurações\" > "
                                 "\"Configurações financeira e parâmetros\", aba \"Impressão\", \"Modelo (cupom):\" "
                                 "(ou no menu do ECF, F7, aba \"Impressoras\").")
                      .arg(modelo),
                  QLatin1Char('I'));
        }
        // Done here, printed or not, and not left to the guard, so the vendas rows are already
        // gone while the next questions wait for an answer. The guard still runs on the way out.
        executar([&] {
            _dm3().ConnecDm3.exec(QStringLiteral("delete from vendas where id=:e"), {{QStringLiteral("e"), glb_ip}});
        });
        if (TipoReimpressao == QLatin1String("Cupom"))
            return;
    }

    // The instalment papers, printed by the payment screen's printers when this program has them.
    if (somas.crediario <= Currency())
        return;
    // Tested before each question so the user is not asked about a paper that has no printer.
    // Example: "Nota" with 150.00 on credit skips the carnê, asks about the note and returns
    // before the boleto.
    const bool papeis = bool(documentos::telasExternas().papelVenda);
    if (papeis && (todos || TipoReimpressao == QStringLiteral("Carnê")) &&
        perguntar(QStringLiteral("Imprimir carnê ? ")))
        imprimirPapel(documentos::PapelVenda::Carne);
    if (TipoReimpressao == QStringLiteral("Carnê"))
        return;
    if (papeis && (todos || TipoReimpressao == QLatin1String("Nota")) &&
        perguntar(QStringLiteral("Imprimir nota promissória ?")))
        imprimirPapel(documentos::PapelVenda::Promissoria);
    if (TipoReimpressao == QLatin1String("Nota"))
        return;
    if (papeis && (todos || TipoReimpressao == QLatin1String("Boleto")) &&
        (parametros_.cf.sim(QStringLiteral("boletobancario")) ||
         parametros_.ecf.sim(QStringLiteral("preencherboleto"))) &&
        perguntar(QStringLiteral(" Imprimir boleto bancário ?")))
        imprimirPapel(documentos::PapelVenda::Boleto);
    if (TipoReimpressao == QLatin1String("Boleto"))
        return;
    // Stays zero if the count fails, which simply drops the contract question. The count covers
    // the whole contratosclientes table, not this customer's rows.
    qint64 contratos = 0;
    executar([&] {
        contratos = _dm3().ConnecDm3.scalar(QStringLiteral("select count(*) from contratosclientes")).toLongLong();
    });
    if (contratos > 0 && documentos::telasExternas().contrato &&
        perguntar(QStringLiteral("Imprimir contrato de venda ?")))
        documentos::telasExternas().contrato(this, doc);
}

void T_FrmDocs::btListagemClick()
{
    if (docs_.isEmpty())
        return;
    // A failed lookup leaves the name empty and the listing is still shown.
    QString fantasia;
    executar([&] {
        fantasia = _dm3()
                       .ConnecDm3
                       .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                               {{QStringLiteral("f"), glb_filial}})
                       .toString();
    });
    // The listing is built from the rows already loaded in docs_, so it shows what the screen
    // holds and not a fresh query.
    report::Document doc = documentos::listagemDocumentos(docs_, fantasia, glb_operador, relogio::agora());
    report::PrintOptions opcoes;
    report::PreviewWindow::preview(doc, opcoes, doc.title, this);
}
