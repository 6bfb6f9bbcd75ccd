// The delete, the summary and the finish of T_frmdevolucao, and its customer picker.
#include "sales_documents/screens/T_frmdevolucao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "core/access/LiberacaoProduto.h"
#include "customers/Servicos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Devolucao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// Returned by reference, so the delete, the summary and the finish below work on the one
// connection held by _dm6().
Connection& conFim()
{
    return _dm6().ConnecDm6;
}

Currency valorFim(const QLineEdit* e)
{
    // The decimal comma becomes a point before parsing, so "12,50" gives 12.50; text that
    // Currency::parse rejects counts as zero instead of stopping the finish.
    return Currency::parse(QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
        .value_or(Currency());
}

QString cfFim(const char* coluna)
{
    return parametrosAtuais().cf.texto(QString::fromLatin1(coluna));
}
} // namespace

// The right or a release is settled first, then the confirmation, and only then is the row deleted
// in the database by its inc. Grid and totals are reread afterwards instead of being adjusted on
// screen.
void T_frmdevolucao::btexcluirClick()
{
    // With no current row the first item is taken; the confirmation names the product, so the user
    // sees which one goes. The index is used only after the empty test below.
    const int l = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    if (itens_.isEmpty()) {
        aviso(QStringLiteral("Nenhum ítem para excluir ! "), QLatin1Char('I'));
        return;
    }
    const QString produto = itens_.field(l, QStringLiteral("produto")).asString();
    if (!acesso::direitoOuLiberacaoProduto(QStringLiteral("vendexcluiritem"), QStringLiteral("Excluir item"),
                                           itens_.field(l, QStringLiteral("codigo")).asString(), produto))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o produto '") + produto + QStringLiteral("' ?"),
                                  QLatin1Char('D'), {mbSim, mbNao}))
        return;
    bool feito = false;
    // Two failures are kept apart: an error already shown ends the click here, while feito still
    // false without an error means the return was already used.
    if (!ui::comErroMostrado([&] {
            feito = documentos::excluirItemDevolucao(conFim(), numero(),
                                                     itens_.field(l, QStringLiteral("inc")).asInteger());
        }))
        return;
    if (!feito)
        aviso(QStringLiteral("Devolução já utilizada, não pode ser alterada !"), QLatin1Char('E'));
    lerItens();
    Soma();
}

// When the summary fails or there is none, the three boxes show 0.00. btfinalizaClick reads them
// back as the entry, the class discount and the proposed abatement, so they must be current before
// finishing.
void T_frmdevolucao::Soma()
{
    std::optional<documentos::ResumoDevolucao> r;
    ui::comErroMostrado([&] { r = documentos::Soma(conFim(), numero()); });
    txtTotal->setText((r ? r->bruto : Currency()).format(u"##0.00"));
    txtentrada->setText((r ? r->entrada : Currency()).format(u"##0.00"));
    desclasse->setText((r ? r->descontoclasse : Currency()).format(u"##0.00"));
}

void T_frmdevolucao::btfinalizaClick()
{
    // "0" stands for a return without a document, which the next test refuses when
    // devolucaocomnota is "S".
    if (txtdoc->text().trimmed().isEmpty())
        txtdoc->setText(QStringLiteral("0"));
    if (cfFim("devolucaocomnota") == QLatin1String("S") && documentoTexto() == QLatin1String("0")) {
        aviso(QStringLiteral("Configurações só aceita devolução com a nota! Escolha o número do Doc. "),
              QLatin1Char('C'), txtdoc);
        return;
    }
    // A document's return skips this check because its seller is fixed and may be none.
    if (!vendedorDoDocumento_ && txtvendedor->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Escolha um vendedor !"), QLatin1Char('I'), txtvendedor);
        return;
    }
    // Asked only while the abatement is zero, so a typed amount is kept. With a total of 150.00,
    // yes makes the abatement 150.00.
    if (valorFim(txtabatimento).isZero() && cfFim("PerClasse") == QLatin1String("S") &&
        T_frmMensagens::Mensagem(QStringLiteral("Abater total do fechamento ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        txtabatimento->setText(txtTotal->text());
    if (itens_.isEmpty()) {
        aviso(QStringLiteral("Nenhum ítem digitado!"), QLatin1Char('C'));
        return;
    }
    // The finish is recorded under the operator, or under whoever granted the release when the
    // operator lacks the right.
    QString usuario = glb_operador;
    if (!acesso::temDireito(QStringLiteral("vendevolucao"))) {
        if (!acesso::pedirLiberacao(QStringLiteral("vendevolucao"), QStringLiteral("Finalizar devolução")))
            return;
        usuario = glb_operadorLiberacao;
    }
    if (!T_frmMensagens::Mensagem(glb_operador + QStringLiteral(", confirma o encerramento da devolução ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    documentos::FinalizacaoDevolucao f;
    f.numero = numero();
    f.cliente = txtnome->text();
    f.classe = cboclasse->currentText().left(4);
    f.observacao = MemObs->toPlainText();
    f.usuario = usuario;
    f.documento = documentoTexto().toLongLong();
    f.abatimento = valorFim(txtabatimento);
    f.entrada = valorFim(txtentrada);
    f.descontoclasse = valorFim(desclasse);
    bool feito = false;
    if (!ui::comErroMostrado([&] {
            // The last item's seller wins over the box, whose first three characters are only the
            // fallback. The lookup uses the database, so it sits inside the guarded block.
            f.vendedor = documentos::vendedorUltimoItem(conFim(), f.numero);
            if (f.vendedor.trimmed().isEmpty())
                f.vendedor = txtvendedor->currentText().left(3);
            definirVendedor(f.vendedor);
            feito = documentos::finalizarDevolucao(conFim(), sessaoAtual(), f);
        }))
        return;
    if (!feito) {
        aviso(QStringLiteral("Devolução já utilizada, não pode ser alterada !"), QLatin1Char('E'));
        return;
    }
    // The note is built from the return on screen, so items are reread and printed before the
    // fields below are cleared.
    lerItens(true);
    impressao();
    Soma();
    lblNumeroDv->setText(QStringLiteral("Número: ") + QString::number(numero()));
    btimprimir->setEnabled(true);
    txtdoc->setText(QStringLiteral("0"));
    liberarVendedor();
    txtvendedor->setCurrentIndex(-1);
    cboclasse->setCurrentIndex(-1);
    for (QLineEdit* e : {txtentrada, desclasse, txtabatimento})
        e->setText(QStringLiteral("0.00"));
    txtTotal->setText(QStringLiteral("0.00"));
    focar(txtdoc);
}

void T_frmdevolucao::btclienteClick()
{
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, {});
    // Leaving the picker without a choice keeps the name already typed.
    if (r.escolhido && !r.vazio())
        txtnome->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
    focar(txtnome);
}
