// The entry form's handlers: the states, the header fields' checks, confirming, loading, altering
// and correcting a header, the items' sum and deletion.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/Servidor.h"
#include "core/Sessao.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmEntrada.h"
#include "purchasing/screens/T_FrmFornecedores.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tela_entrada_acoes {

// Entry headers and items are read and written through this connection. Branch and supplier rows
// come from _dm().ConnecDm instead, so a query must be sent to the right one of the two.
Connection& cx()
{
    return _dm4().ConnecDm4;
}

QString dinheiro(Currency v)
{
    return v.toString(2);
}

// Adds the % sign for the percentages shown in labels. The expenses and insurance percentages sit
// in edit fields and go through dinheiro, without the sign.
QString percentual(Currency v)
{
    return v.toString(2) + QLatin1Char('%');
}

} // namespace tela_entrada_acoes
using namespace tela_entrada_acoes;

// Keeps the text in the public member mensagem before showing it, so the last notice can still be
// read from the form after the dialog closes.
void T_FrmEntrada::aviso(const QString& t, QChar tipo)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Fills the branch box, selects the operator's branch, then either opens the entry in
// numeroInicial or leaves the operator at the number field. The branch comes first because
// cabecalho() and soma() read it from the box.
void T_FrmEntrada::primeiraExibicao()
{
    ui::comErroMostrado([this] {
        const DataSet f = _dm().ConnecDm.select(QStringLiteral("SELECT * from filiais order by codigofilial "));
        cboFilial->clear();
        for (int i = 0; i < f.recordCount(); ++i)
            cboFilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               f.field(i, QStringLiteral("descricao")).asString());
    });
    // Items read "code description" while glb_filial is matched as their beginning, hence the
    // prefix search. If the list could not be read or lacks the branch, the code goes in as edit
    // text, where cabecalho() still picks it up.
    const int i = cboFilial->findText(glb_filial, Qt::MatchStartsWith);
    if (i >= 0)
        cboFilial->setCurrentIndex(i);
    else
        cboFilial->setEditText(glb_filial);
    setWindowTitle(QStringLiteral("Entrada de produtos Filial: ") + glb_filial);
    btimportar->setVisible(glb_banco != QLatin1String("tolv"));
    if (numeroInicial > 0) {
        // An entry handed over by its caller opens at once, in place of the number proposal.
        TxtNumero->setText(CompletaZeros(QString::number(numeroInicial), 5));
        // abrirPeloNumero() takes the number from TxtNumero, not from numeroInicial, so the field
        // has to be filled first.
        abrirPeloNumero();
    } else {
        TxtNumero->setFocus();
    }
    // Queued, so the notice runs from the event loop once this method has returned, and its dialog
    // does not interrupt the opening of the entry above.
    QMetaObject::invokeMethod(
        this, [this] { avisoAtualizacao(); }, Qt::QueuedConnection);
}

// The notice of what is new on this screen in this program version, once per operator and branch.
void T_FrmEntrada::avisoAtualizacao()
{
    ui::comErroMostrado([] {
        // The same function is called twice: with false to fetch the text, and with true only
        // after the dialog has returned true. An empty text shows no dialog and skips the second
        // call.
        const QString aviso =
            VerificaMensagemAtualizacao(glb_versao, QStringLiteral("_FrmEntrada"), glb_operador, glb_filial, false);
        if (!aviso.isEmpty() &&
            T_frmMensagemAtualizacao::Mensagem(aviso, QStringLiteral("Entrada de produtos"),
                                               QStringLiteral("Olá ") + glb_operador + QStringLiteral("!") +
                                                   QStringLiteral(" Esta mensagem é sobre novas implementações na "
                                                                  "versão ") +
                                                   glb_versao + QStringLiteral(" do TOLV.net")))
            VerificaMensagemAtualizacao(glb_versao, QStringLiteral("_FrmEntrada"), glb_operador, glb_filial, true);
    });
}

// ---- states ----

void T_FrmEntrada::estadoEspera()
{
    // Only the number panel stays usable. The header, values, items and grid stay locked until an
    // entry is opened or a new one is started.
    Panel1->setEnabled(true);
    Panel2->setEnabled(false);
    Panel3->setEnabled(false);
    Panel5->setEnabled(false);
    Panel4->setEnabled(false);
}

// Panel5 and Panel4 are left as they are. Coming from the waiting state they are disabled, so no
// item can be keyed before the header is confirmed and has its number.
void T_FrmEntrada::estadoEditando()
{
    Panel1->setEnabled(false);
    Panel2->setEnabled(true);
    Panel3->setEnabled(true);
}

// Locks the header and frees the grid. For a posted entry, keying, posting and deleting items are
// switched off, and so are the grid's own actions, which would otherwise offer another way to
// them.
void T_FrmEntrada::estadoAberta(bool lancada)
{
    Panel1->setEnabled(false);
    Panel2->setEnabled(false);
    Panel3->setEnabled(false);
    Panel5->setEnabled(true);
    Panel4->setEnabled(true);
    btExcluir->setEnabled(!lancada);
    btDigitar->setEnabled(!lancada);
    btEncerrar->setEnabled(!lancada);
    // Enabled for posted entries too, because there the button starts a correction. It also undoes
    // the disabling that alterar() leaves behind.
    btAltCabeca->setEnabled(true);
    for (QAction* a : DBGrid1->actions())
        a->setEnabled(!lancada);
    setWindowTitle(lancada ? glb_titulo + QStringLiteral("   ( Entrada Encerrada !)")
                           : QStringLiteral("Entrada de produtos Filial: ") + glb_filial);
    DBGrid1->setFocus();
}

// Forgets the entry that was loaded, sets both dates to the working date and proposes the last
// entry number, selected so that typing replaces it.
void T_FrmEntrada::TxtNumeroEnter()
{
    cabecalho_ = DataSet();
    itens_ = DataSet();
    emissao->setDate(glb_data);
    txtDataEntrada->setDate(glb_data);
    qint64 n = 0;
    ui::comErroMostrado([&] { n = entrada::ultimaEntrada(cx()); });
    // n is still 0 when there is no entry yet or the query failed; the proposal is then 1.
    EntradaNum = n > 0 ? double(n) : 1;
    TxtNumero->setText(CompletaZeros(QString::number(qint64(EntradaNum)), 5));
    TxtNumero->selectAll();
}

void T_FrmEntrada::btNovaClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja criar uma nova entrada ?"), u'Q', {mbSim, mbNao})) {
        TxtNumero->setFocus();
        return;
    }
    // The last model in the list is the starting choice for a new entry. It is set before the
    // import question, so it holds for a header keyed by hand as well.
    cboModeloNF->setCurrentIndex(cboModeloNF->count() - 1);
    // A successful import has already opened its entry on the form, so the method must end here;
    // going on would put the form back into header typing. Declining, or an import that returns
    // false, continues with a blank start by hand.
    if (T_frmMensagens::Mensagem(QStringLiteral("Importar XML da NF-e (NOTA FISCAL ELETRÔNICA)?"), u'Q',
                                 {mbSim, mbNao}) &&
        ImportarXMLNFe())
        return;
    // cabecalho() copies this member into the header, so the order of an entry opened earlier
    // would otherwise be linked to the new one.
    pedidoCompra = 0;
    // With this false, btConfirmaCabecaClick() inserts a new entry instead of altering an existing
    // one.
    AlterarDados = false;
    estadoEditando();
    cboFilial->setFocus();
}

void T_FrmEntrada::reject()
{
    // Typing counts as started when the header panel is enabled and the supplier or the invoice
    // number holds more than blanks. In other cases the form closes without asking.
    const bool digitando = Panel2->isEnabled() && (!txtfornecedor->currentText().trimmed().isEmpty() ||
                                                   !txtnf->text().trimmed().isEmpty());
    if (digitando && !T_frmMensagens::Mensagem(QStringLiteral("Descartar a entrada que está sendo digitada ?"), u'Q',
                                               {mbSim, mbNao}))
        return;
    ui::Form::reject();
}

void T_FrmEntrada::btCancelarClick()
{
    // Returns to the waiting state from whichever mode is active, so both mode flags, the two
    // confirm buttons, the branch box and the alteration button's caption are all put back here.
    estadoEspera();
    Panel5->setEnabled(false);
    Label19->setText(QStringLiteral("0.00"));
    txtVlrTotalNota->setText(QStringLiteral("0.00"));
    txtTotalProdutos->setText(QStringLiteral("0"));
    // After a correction the confirm button comes back for the next header.
    correcao_ = false;
    btConfirmaCabeca->setVisible(true);
    btConfirmaDadCab->setVisible(false);
    // Undoes the lock that btAltCabecaClick() puts on the branch during a correction.
    cboFilial->setEnabled(true);
    AlterarDados = false;
    btAltCabeca->setText(QStringLiteral("Alterar &Cabeçalho"));
    TxtNumero->setFocus();
}

// ---- the header as keyed ----

entrada::Cabecalho T_FrmEntrada::cabecalho() const
{
    entrada::Cabecalho h;
    // Text that is empty or not a number converts to 0 here, as it does for the supplier code and
    // the transfer number.
    h.numero = TxtNumero->text().toLongLong();
    // The combo boxes show a code followed by its description and only the code is kept: "00001
    // MATRIZ" gives "00001". The same cut, at other lengths, serves the model, situation, state,
    // CFOP and freight type.
    h.filial = cboFilial->currentText().left(5);
    h.nf = txtnf->text().trimmed();
    h.serie = txtserie->text().trimmed();
    h.especie = txtespecie->text().trimmed();
    h.modeloNF = cboModeloNF->currentText().left(2);
    h.situacaoNF = cboSituacaoNF->currentText().left(2);
    h.codigoFornecedor = txtcodFor->text().toLongLong();
    h.fornecedor = txtfornecedor->currentText().trimmed();
    h.ufEmitente = TxtEstado->currentText().left(2);
    h.emissao = emissao->date();
    h.horaEmissao = txthora->text();
    h.dataEntrada = txtDataEntrada->date();
    h.operacao = txtoperacao->text().left(5);
    // The trim covers codes shorter than five characters: "1102 COMPRA" is cut to "1102 " and ends
    // as "1102".
    h.cfopEntrada = txtCfopEnt->currentText().left(5).trimmed();
    h.tipoFrete = cbotipofrete->currentText().left(1);
    h.chaveNFe = txtChafeNFe->text().trimmed();
    h.baseIcms = ui::valorDoCampo(txtbaseicms);
    h.icms = ui::valorDoCampo(txtvlricms);
    h.baseIcmsSubst = ui::valorDoCampo(txtbaseicmssub);
    h.icmsSubst = ui::valorDoCampo(txtvlricmssub);
    h.ipi = ui::valorDoCampo(txtvlripi);
    h.baseIpi = ui::valorDoCampo(txtbaseipi);
    h.frete = ui::valorDoCampo(txtvlrfrete);
    h.despesas = ui::valorDoCampo(txtvlrdespesas);
    h.seguro = ui::valorDoCampo(txtVlrSeguro);
    h.descontos = ui::valorDoCampo(txtDesconto);
    h.valorProdutos = ui::valorDoCampo(txtTotalProdutos);
    h.valorNota = ui::valorDoCampo(txtVlrTotalNota);
    // Has no field of its own to be read from: lblPedCompra only displays it, and the member holds
    // the value.
    h.pedidoCompra = pedidoCompra;
    h.transferencia = txtTransf->text().toLongLong();
    return h;
}

// The reverse of cabecalho(), except for the entry date, the entry CFOP and the purchase order,
// which AbrirNota() sets itself after this call.
void T_FrmEntrada::preencher(const entrada::Cabecalho& h)
{
    TxtNumero->setText(CompletaZeros(QString::number(h.numero), 5));
    txtnf->setText(h.nf);
    txtcodFor->setText(QString::number(h.codigoFornecedor));
    txtfornecedor->setEditText(h.fornecedor);
    const int f = cboFilial->findText(h.filial, Qt::MatchStartsWith);
    if (f >= 0)
        cboFilial->setCurrentIndex(f);
    else
        cboFilial->setEditText(h.filial);
    emissao->setDate(h.emissao);
    txtbaseicms->setText(dinheiro(h.baseIcms));
    txtvlricms->setText(dinheiro(h.icms));
    txtbaseicmssub->setText(dinheiro(h.baseIcmsSubst));
    txtvlricmssub->setText(dinheiro(h.icmsSubst));
    txtvlripi->setText(dinheiro(h.ipi));
    txtvlrfrete->setText(dinheiro(h.frete));
    txtvlrdespesas->setText(dinheiro(h.despesas));
    txtVlrSeguro->setText(dinheiro(h.seguro));
    txtTotalProdutos->setText(dinheiro(h.valorProdutos));
    txtVlrTotalNota->setText(dinheiro(h.valorNota));
    txtDesconto->setText(dinheiro(h.descontos));
    // Selects the item that begins with the stored code. findText() gives -1 when there is none,
    // and setCurrentIndex(-1) would clear the box, hence the test.
    auto escolher = [](QComboBox* c, const QString& codigo) {
        const int i = c->findText(codigo, Qt::MatchStartsWith);
        if (i >= 0)
            c->setCurrentIndex(i);
    };
    escolher(cbotipofrete, h.tipoFrete);
    escolher(cboModeloNF, h.modeloNF);
    escolher(cboSituacaoNF, h.situacaoNF);
    txtoperacao->setText(h.operacao);
    txtespecie->setText(h.especie);
    TxtEstado->setEditText(h.ufEmitente);
    txthora->setText(h.horaEmissao);
    txtbaseipi->setText(dinheiro(h.baseIpi));
    txtserie->setText(h.serie);
    txtChafeNFe->setText(h.chaveNFe);
    txtTransf->setText(QString::number(h.transferencia));
}

// ---- totals and checks ----

void T_FrmEntrada::soma()
{
    // The sum is queried from the database, while the count comes from the rows in itens_. Call
    // recarregarItens() first, or the two can describe different moments.
    Currency s;
    const bool lido = ui::comErroMostrado(
        [&] { s = entrada::somaItens(cx(), cboFilial->currentText(), TxtNumero->text().toLongLong()); });
    Label19->setText(lido ? s.format(u"##0.00") : QStringLiteral("0.00"));
    lblitens->setText(QString::number(itens_.recordCount()));
}

// Replaces what is in the total field with the total worked out from the other header values on
// the screen.
void T_FrmEntrada::CalcularTotalNota()
{
    txtVlrTotalNota->setText(dinheiro(entrada::CalcularTotalNota(cabecalho())));
}

void T_FrmEntrada::mostrarPercentuais()
{
    lblpercsub->setText(percentual(percentuais.PercSubst));
    lblpercfrete->setText(percentual(percentuais.PercFrete));
    // The discount is stored with the opposite sign to the one shown: 2.5 appears as -2.50%.
    lblPercDesconto->setText(percentual(-percentuais.percDesconto));
    lblpercdesp->setText(dinheiro(percentuais.PercDespesas));
    lblPercSeguro->setText(dinheiro(percentuais.percSeguro));
}

// Works from the fields on the screen, not from cabecalho_, so they must already hold the entry's
// values when this is called.
void T_FrmEntrada::calcularPercentuais()
{
    percentuais = entrada::calcularPercentuais(cabecalho());
    mostrarPercentuais();
}

void T_FrmEntrada::focarRecusa(entrada::Campo c)
{
    switch (c) {
    case entrada::Campo::ChaveNFe:
        txtChafeNFe->setFocus();
        txtChafeNFe->selectAll();
        break;
    case entrada::Campo::Fornecedor:
        // A refused supplier opens the supplier search instead of just moving the focus. The
        // choice fills the header, but the confirmation that was refused has ended and must be
        // given again.
        btProcuraFornClick();
        break;
    case entrada::Campo::Cfop:
        txtCfopEnt->setFocus();
        break;
    case entrada::Campo::TotalProdutos:
        txtTotalProdutos->setFocus();
        break;
    case entrada::Campo::TotalNota:
        txtVlrTotalNota->setFocus();
        break;
    case entrada::Campo::Filial:
        cboFilial->setFocus();
        break;
    case entrada::Campo::NotaFiscal:
        txtnf->setFocus();
        break;
    case entrada::Campo::Nenhum:
        break;
    }
}

bool T_FrmEntrada::ValidarCabecalho()
{
    // A Recusa that tests false means nothing was refused. Otherwise it carries the text, the kind
    // of notice and the field to go to.
    const entrada::Recusa r = entrada::ValidarCabecalho(cabecalho());
    if (!r)
        return true;
    aviso(r.texto, r.tipo);
    focarRecusa(r.campo);
    return false;
}

// Returns true when the confirmation may go on, that is, when no other entry was found for this
// invoice. Finding one shows the refusal and returns false.
bool T_FrmEntrada::VerificarNotaLancada()
{
    const entrada::Cabecalho h = cabecalho();
    qint64 outro = 0;
    // While altering, the entry's own number goes along; a new header passes 0. A failed query
    // also returns false, so nothing is saved when the check could not be made.
    if (!ui::comErroMostrado([&] { outro = entrada::notaLancada(cx(), h, AlterarDados ? h.numero : 0); }))
        return false;
    if (outro == 0)
        return true;
    const entrada::Recusa r = entrada::recusaDuplicada(AlterarDados);
    aviso(r.texto, r.tipo);
    focarRecusa(r.campo);
    return false;
}

entrada::Recalculo T_FrmEntrada::recalculo() const
{
    entrada::Recalculo r;
    const Parametros p = parametrosAtuais();
    r.taxaFinanciamento = p.cf.valor(QStringLiteral("taxafinanciamento"));
    r.margemPorDentro = p.cf.letra(QStringLiteral("calculamargempordentro")) == QLatin1String("S");
    ui::comErroMostrado([&] {
        const QString tipo = _dm()
                                 .ConnecDm
                                 .scalar(QStringLiteral("select tipoempresa from filiais where codigofilial=:f"),
                                         {{QStringLiteral("f"), cboFilial->currentText().left(5)}})
                                 .toString();
        // The company type is judged by its first character only. alterar() uses the result to
        // decide whether to tell the operator to recalculate the items one by one.
        r.lucroReal = tipo.startsWith(QLatin1Char('3'));
    });
    return r;
}

// ---- confirming, loading, altering ----

void T_FrmEntrada::btConfirmaCabecaClick()
{
    // Serves new headers and alterations alike. Both pass the header validation and the duplicate
    // check, and AlterarDados then decides between alterar() and inserting.
    if (!ValidarCabecalho())
        return;
    const entrada::Cabecalho h = cabecalho();
    // An entry without invoice number is allowed once confirmed; it has no duplicate to check.
    if (h.nf.isEmpty()) {
        if (!T_frmMensagens::Mensagem(
                QStringLiteral("Entrada sem Nota Fiscal (Não gera informações contábil), Confirma ?"), u'Q',
                {mbSim, mbNao})) {
            txtnf->setFocus();
            return;
        }
    } else if (!VerificarNotaLancada()) {
        return;
    }
    if (AlterarDados) {
        alterar();
        btAltCabeca->setText(QStringLiteral("Alterar dados da nota"));
        return;
    }
    // Two outcomes are kept apart: an error ends the method after its message, while a call that
    // succeeds and leaves 0 means the invoice was already there.
    qint64 numero = 0;
    if (!ui::comErroMostrado([&] { numero = entrada::confirmarNovo(cx(), sessaoAtual(), h); }))
        return;
    if (numero == 0) {
        // Another workstation entered the same invoice between the check and the insert.
        const entrada::Recusa r = entrada::recusaDuplicada(false);
        aviso(r.texto, r.tipo);
        focarRecusa(r.campo);
        return;
    }
    // Must come before the calls below, since recarregarItens() and cabecalho() take the entry
    // number from this field.
    TxtNumero->setText(CompletaZeros(QString::number(numero), 5));
    // Reads the header back from the database so that btAltCabecaClick() finds a loaded header
    // whose number matches the one shown.
    ui::comErroMostrado([&] { cabecalho_ = entrada::abrirPorNumero(cx(), numero); });
    calcularPercentuais();
    estadoAberta(false);
    lblPedCompra->setText(QStringLiteral("Ped. Compra: ") + QString::number(pedidoCompra));
    aviso(QStringLiteral("Entrada nr. ") + CompletaZeros(QString::number(numero), 5), u'I');
    recarregarItens();
}

void T_FrmEntrada::recarregarItens()
{
    // Loads the items of the number in TxtNumero. If the read fails, itens_ keeps its previous
    // rows and the grid and count go on showing them.
    ui::comErroMostrado([&] { itens_ = entrada::itens(cx(), TxtNumero->text().toLongLong()); });
    modeloItens_->setDataSet(itens_);
    lblitens->setText(QString::number(itens_.recordCount()));
}

void T_FrmEntrada::abrirPeloNumero()
{
    // Passing through a number drops the leading zeros, so "00042" is searched, and quoted in a
    // not-found notice, as "42".
    nrProc = QString::number(TxtNumero->text().toLongLong());
    TipoAbrir = QStringLiteral("numero");
    AbrirNota();
}

void T_FrmEntrada::AbrirNota()
{
    // Loads the entry that TipoAbrir, nrProc and, for a search by invoice, fornProc describe, so
    // callers set those first. An error or an empty result leaves the header fields as they were.
    percentuais = {};
    DataSet d;
    const bool porNF = TipoAbrir == QLatin1String("NF");
    if (!ui::comErroMostrado([&] {
            d = porNF ? entrada::abrirPorNF(cx(), nrProc, fornProc)
                      : entrada::abrirPorNumero(cx(), nrProc.toLongLong());
        }))
        return;
    if (d.isEmpty()) {
        aviso(TipoAbrir + QStringLiteral(" \"") + nrProc + QStringLiteral("\" não encontrada!"), u'I');
        TxtNumero->setFocus();
        return;
    }
    cabecalho_ = d;
    const entrada::Cabecalho h = entrada::deLinha(d);
    // The supplier row goes into the data set shared with the supplier search, the same one
    // btProcuraFornClick() reads.
    ui::comErroMostrado([&] {
        compras::ClientDataSetFor() =
            _dm().ConnecDm.select(QStringLiteral("select * from fornecedores  where codigo = :codigo"),
                                  {{QStringLiteral("codigo"), h.codigoFornecedor}});
    });
    const DataSet& f = compras::ClientDataSetFor();
    if (!f.isEmpty()) {
        const QString cgc = f.field(0, QStringLiteral("cgc")).asString();
        // Suppliers without a cgc are shown by their cpf.
        txtCNPJ->setText(cgc.isEmpty() ? f.field(0, QStringLiteral("cpf")).asString() : cgc);
    }
    preencher(h);
    // Has to follow preencher(), because the percentages are computed from the fields just filled.
    calcularPercentuais();
    txtDataEntrada->setDate(h.dataEntrada);
    txtCfopEnt->setEditText(h.cfopEntrada);
    pedidoCompra = h.pedidoCompra;
    lblPedCompra->setText(QStringLiteral("Ped. Compra: ") + QString::number(pedidoCompra));
    // The items must be in itens_ before soma() counts them and before the posted test below looks
    // at the first one.
    recarregarItens();
    soma();
    // Posted when the first item is (an entry without items never shows as posted).
    const bool lancada =
        !itens_.isEmpty() && itens_.field(0, QStringLiteral("Lancada")).asString().trimmed() == QLatin1String("X");
    estadoAberta(lancada);
}

void T_FrmEntrada::btAltCabecaClick()
{
    // The button has three roads: a posted entry goes into correction, a second click during an
    // alteration cancels it, and otherwise an alteration begins. Here the header's own mark
    // decides whether the entry is posted, not its first item.
    const bool lancada = !cabecalho_.isEmpty() && entrada::deLinha(cabecalho_).lancadaX();
    if (lancada) {
        correcao_ = true;
        // Swapping the confirm buttons sends a correction to btConfirmaDadCabClick(), away from
        // the road that inserts or alters.
        btConfirmaCabeca->setVisible(false);
        Panel2->setEnabled(true);
        Panel3->setEnabled(true);
        btConfirmaDadCab->setVisible(true);
        cboFilial->setEnabled(false);
        txtnf->setFocus();
        return;
    }
    if (AlterarDados) {
        btAltCabeca->setText(QStringLiteral("&Alterar dados"));
        btConfirmaDadCab->setVisible(false);
        Panel2->setEnabled(false);
        Panel3->setEnabled(false);
        Panel4->setEnabled(true);
        DBGrid1->setFocus();
        AlterarDados = false;
        txtnf->selectAll();
        return;
    }
    // The alteration is saved under the number in TxtNumero, so that number has to be the header
    // actually loaded. Without this test, a number typed over it would receive another entry's
    // data.
    if (cabecalho_.isEmpty() || entrada::deLinha(cabecalho_).numero != TxtNumero->text().toLongLong()) {
        aviso(QStringLiteral("Abra primeiro uma nota !"), u'C');
        TxtNumero->setFocus();
        return;
    }
    Panel2->setEnabled(true);
    Panel3->setEnabled(true);
    btAltCabeca->setText(QStringLiteral("Cancela alteração"));
    txtnf->setFocus();
    AlterarDados = true;
}

void T_FrmEntrada::alterar()
{
    // A total left at zero is worked out first, so that the header read on the next line already
    // carries it.
    if (ui::valorDoCampo(txtVlrTotalNota) == Currency())
        CalcularTotalNota();
    const entrada::Cabecalho h = cabecalho();
    const entrada::Recalculo r = recalculo();
    // On an error the method leaves at once, with the panels still open and AlterarDados still
    // true, so the operator can adjust the fields and confirm again.
    if (!ui::comErroMostrado([&] { entrada::alterar(cx(), h, r); }))
        return;
    calcularPercentuais();
    if (r.lucroReal)
        aviso(QStringLiteral("Se modificar valores, recalcule os ítens individualmente para modificar o custo !"),
              u'C');
    // cabecalho_ would otherwise keep the values from before the alteration.
    ui::comErroMostrado([&] { cabecalho_ = entrada::abrirPorNumero(cx(), h.numero); });
    recarregarItens();
    aviso(QStringLiteral("Entrada nr. ") + TxtNumero->text() + QStringLiteral(" dados processados com sucesso !"),
          u'I');
    soma();
    Panel4->setEnabled(true);
    DBGrid1->setFocus();
    Panel2->setEnabled(false);
    Panel3->setEnabled(false);
    AlterarDados = false;
    // Stays off until estadoAberta() runs again, which happens when an entry is next opened or
    // confirmed.
    btAltCabeca->setEnabled(false);
}

void T_FrmEntrada::btConfirmaDadCabClick()
{
    if (!ValidarCabecalho())
        return;
    const entrada::Cabecalho h = cabecalho();
    // A failure returns before the panels are locked, which keeps the typed correction on the
    // screen for another try.
    if (!ui::comErroMostrado([&] { entrada::corrigir(cx(), sessaoAtual(), h); }))
        return;
    ui::comErroMostrado([&] { cabecalho_ = entrada::abrirPorNumero(cx(), h.numero); });
    Panel2->setEnabled(false);
    Panel3->setEnabled(false);
    // btConfirmaCabeca stays hidden and the branch box locked at this point; btCancelarClick()
    // restores both.
    btConfirmaDadCab->setVisible(false);
    aviso(QStringLiteral("Dados do cabeçalho alterados com sucesso ! "), u'I');
}

void T_FrmEntrada::btExcluirClick()
{
    if (itens_.isEmpty()) {
        aviso(QStringLiteral("Nenhum item na tabela! "), u'C');
        return;
    }
    // Without a current row the index is -1 and the first item is taken. The question names the
    // item, so the operator sees which one will go.
    const int linha = qMax(0, DBGrid1->currentIndex().row());
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir o item ") +
                                      itens_.field(linha, QStringLiteral("descricao")).asString() + QStringLiteral("?"),
                                  u'Q', {mbSim, mbNao}))
        return;
    bool feito = false;
    if (!ui::comErroMostrado([&] {
            feito = entrada::excluirItem(cx(), itens_.field(linha, QStringLiteral("inc")).asInteger(),
                                         TxtNumero->text().toLongLong());
        }))
        return;
    // False without an error means the item was no longer in the entry. The list and the sum are
    // refreshed in this case too, so the grid drops the stale row.
    if (!feito)
        aviso(QStringLiteral("O item já não está na entrada."), u'C');
    recarregarItens();
    soma();
}

// ---- supplier ----

void T_FrmEntrada::aplicarFornecedor(const DataSet& d)
{
    // A data set positioned past its last row has no current supplier to read, even when it is not
    // empty.
    if (d.isEmpty() || d.eof())
        return;
    txtfornecedor->setEditText(d.field(QStringLiteral("empresa")).asString());
    txtcodFor->setText(d.field(QStringLiteral("codigo")).asString());
    TxtEstado->setEditText(d.field(QStringLiteral("estado")).asString());
    Label4->setText(d.field(QStringLiteral("inscricao")).asString());
    Label6->setText(d.field(QStringLiteral("cgc")).asString());
}

void T_FrmEntrada::btProcuraFornClick()
{
    {
        // The inner block destroys the supplier form before its result is read from the shared
        // data set.
        T_FrmFornecedores f(this);
        f.showModal();
    }
    const DataSet& d = compras::ClientDataSetFor();
    if (d.isEmpty() || d.eof())
        return;
    // When the search by invoice number is open, the supplier belongs to that search: only its box
    // is filled and the entry's header stays untouched.
    if (pnlProcuraEnt->isVisible()) {
        cboFornProcura->setEditText(d.field(QStringLiteral("empresa")).asString());
        return;
    }
    aplicarFornecedor(d);
    // aplicarFornecedor() puts the cgc in a label only, so the CNPJ field is filled here.
    txtCNPJ->setText(d.field(QStringLiteral("cgc")).asString());
    txtserie->setFocus();
}
