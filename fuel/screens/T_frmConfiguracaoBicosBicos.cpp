// The configuration window: the nozzles, the controller commands and its clock.
#include "fuel/screens/T_frmConfiguracaoBicos.h"

#include "core/DataModules.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "devices/ControladorBombas.h"
#include "fuel/Configuracao.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds the nozzle tab and wires its signals. conferencias_ is dereferenced here, so it must
// exist before this call, and carregarBicos uses the grid and model made here, so it can run only
// afterwards.
QWidget* T_frmConfiguracaoBicos::criarAbaBicos()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    gridBicos = new QTableView(w);
    gridBicos->setObjectName(QStringLiteral("gridBicos"));
    modeloBicos_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    modeloBicos_->setColumns({{QStringLiteral("canal"), QStringLiteral("Canal")},
                              {QStringLiteral("codigoproduto"), QStringLiteral("Código")},
                              {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                              {QStringLiteral("precovenda"), QStringLiteral("Valor / Litro"), QStringLiteral("##0.000"), dir},
                              {QStringLiteral("tanque"), QStringLiteral("Tanque"), QString(), dir}});
    gridBicos->setModel(modeloBicos_);
    // The selection model comes into being with setModel, so this connection has to follow it;
    // giving the view another model later would lose it. An invalid index arrives as row -1, which
    // bicoParaCampos ignores.
    connect(gridBicos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { bicoParaCampos(i.row()); });
    ui::setupGrid(gridBicos);
    gridBicos->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(gridBicos, 1);
    auto* botoes = new QHBoxLayout;
    btnIncluirBico = botaoNomeado(w, "btnIncluirBico", QStringLiteral("&Incluir"));
    btnAlterarBico = botaoNomeado(w, "btnAlterarBico", QStringLiteral("&Alterar"));
    btnExcluirBico = botaoNomeado(w, "btnExcluirBico", QStringLiteral("&Excluir"));
    botoes->addWidget(btnIncluirBico);
    botoes->addWidget(btnAlterarBico);
    botoes->addWidget(btnExcluirBico);
    botoes->addStretch();
    v->addLayout(botoes);

    auto* baixo = new QHBoxLayout;
    auto* grupo = new QGroupBox(QStringLiteral("Informações sobre o bico"), w);
    auto* f = new QFormLayout(grupo);
    txtCanal = campoNomeado(grupo, "txtCanal", 2);
    txtOrdem = campoNomeado(grupo, "txtOrdem", 3);
    ui::campoNumerico(txtOrdem, ui::TipoNumero::Inteiro);
    txtBicoCodigo = campoNomeado(grupo, "txtBicoCodigo");
    txtBicoDescricao = campoNomeado(grupo, "txtBicoDescricao");
    // Product code and description follow from the tank: the selected row or cboTanqueExit fills
    // them, so both typing and focus are blocked.
    for (QLineEdit* e : {txtBicoCodigo, txtBicoDescricao}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    txtValorLitro = valorNomeado(grupo, "txtValorLitro");
    txtValorLitro->setText(QStringLiteral("0.000"));
    txtLegenda = campoNomeado(grupo, "txtLegenda", 30);
    cboTanque = new QComboBox(grupo);
    cboTanque->setObjectName(QStringLiteral("cboTanque"));
    cboTanque->setEditable(true);
    txtIndiceAutomacao = campoNomeado(grupo, "txtIndiceAutomacao", 2);
    ui::campoNumerico(txtIndiceAutomacao, ui::TipoNumero::Inteiro);
    f->addRow(QStringLiteral("Canal"), txtCanal);
    f->addRow(QStringLiteral("Ordem"), txtOrdem);
    f->addRow(QStringLiteral("Código do Produto"), txtBicoCodigo);
    f->addRow(QStringLiteral("Descrição"), txtBicoDescricao);
    f->addRow(QStringLiteral("Valor / Litro"), txtValorLitro);
    f->addRow(QStringLiteral("Legenda"), txtLegenda);
    f->addRow(QStringLiteral("Tanque"), cboTanque);
    f->addRow(QStringLiteral("Índice"), txtIndiceAutomacao);
    auto* ok = new QHBoxLayout;
    btnOkBico = botaoNomeado(grupo, "btnOkBico", QStringLiteral("&OK"));
    btnCancelarBico = botaoNomeado(grupo, "btnCancelarBico", QStringLiteral("&Cancelar"));
    btnAlteraPreco = botaoNomeado(grupo, "btnAlteraPreco", QStringLiteral("Canal:  00"));
    ok->addWidget(btnOkBico);
    ok->addWidget(btnCancelarBico);
    ok->addWidget(btnAlteraPreco);
    f->addRow(ok);
    baixo->addWidget(grupo, 1);

    auto* direita = new QVBoxLayout;
    auto* modo = new QGroupBox(QStringLiteral("Modo de Operação"), w);
    auto* gm = new QFormLayout(modo);
    cboModo = new QComboBox(modo);
    cboModo->setObjectName(QStringLiteral("cboModo"));
    // These captions are also data: btnModoClick passes the current text to enviarModo as it
    // stands, so rewording an item changes what that function receives.
    cboModo->addItems({QStringLiteral("Liberar"), QStringLiteral("Autorizar"), QStringLiteral("Bloquear")});
    btnModo = botaoNomeado(modo, "btnModo", QStringLiteral("Bico: "));
    txtResposta = campoNomeado(modo, "txtResposta");
    txtResposta->setReadOnly(true);
    gm->addRow(cboModo, btnModo);
    gm->addRow(QStringLiteral("Resposta:"), txtResposta);
    direita->addWidget(modo);
    auto* consultas = new QGroupBox(QStringLiteral("Consultas"), w);
    auto* gc = new QFormLayout(consultas);
    btnPrecoBico = botaoNomeado(consultas, "btnPrecoBico", QStringLiteral("Bico: "));
    txtPrecoLitro = campoNomeado(consultas, "txtPrecoLitro");
    txtEncVolume = campoNomeado(consultas, "txtEncVolume");
    txtEncValor = campoNomeado(consultas, "txtEncValor");
    for (QLineEdit* e : {txtPrecoLitro, txtEncVolume, txtEncValor})
        e->setReadOnly(true);
    gc->addRow(btnPrecoBico);
    gc->addRow(QStringLiteral("Preço x Litro"), txtPrecoLitro);
    gc->addRow(QStringLiteral("Enc. Volume"), txtEncVolume);
    gc->addRow(QStringLiteral("Enc. Valor"), txtEncValor);
    direita->addWidget(consultas);
    direita->addStretch();
    baixo->addLayout(direita);
    v->addLayout(baixo);

    connect(btnIncluirBico, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnIncluirBicoClick);
    connect(btnAlterarBico, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnAlterarBicoClick);
    connect(btnExcluirBico, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnExcluirBicoClick);
    connect(btnOkBico, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnOkBicoClick);
    connect(btnCancelarBico, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnCancelarBicoClick);
    connect(btnModo, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnModoClick);
    connect(btnAlteraPreco, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnAlteraPrecoClick);
    connect(btnPrecoBico, &QPushButton::clicked, this, &T_frmConfiguracaoBicos::btnPrecoBicoClick);
    // Reloads the tank list on entry, so it reflects the tanks now stored. The text is kept first
    // because clear empties the edit line, and filling an empty combo box makes its first item
    // current. A stored 2 selects an item that starts with 2; with no match findText gives -1 and
    // the old text is put back.
    new ui::EntradaNoCampo(cboTanque, [this] {
        const QString atual = cboTanque->currentText();
        cboTanque->clear();
        cboTanque->addItems(postos::itensTanques(_dmp().ConnecDmp));
        const int i = cboTanque->findText(atual, Qt::MatchStartsWith);
        if (i >= 0)
            cboTanque->setCurrentIndex(i);
        else
            cboTanque->setEditText(atual);
    });
    conferencias_->conferirAoSair(cboTanque, [this] { return cboTanqueExit(); });
    // This check accepts any channel; it only puts the channel in the price button's caption, so
    // typing 04 gives "Alt. R$ bico :04". A blank channel leaves the caption as it was.
    conferencias_->conferirAoSair(txtCanal, [this] {
        if (!txtCanal->text().trimmed().isEmpty())
            btnAlteraPreco->setText(QStringLiteral("Alt. R$ bico :") + txtCanal->text().trimmed());
        return true;
    });
    // Cancelar is exempt, so a tank that fails its check does not stop the user from abandoning
    // the edit.
    conferencias_->semConferenciaPara(btnCancelarBico);
    return w;
}

// Rereads the nozzles and shows the first one. bicos_ is replaced before the selection moves,
// because the row handler reads from it. The explicit bicoParaCampos call is needed since
// selecting row 0 sends no signal when it is already the current row. With no nozzles, the fields
// are left untouched.
void T_frmConfiguracaoBicos::carregarBicos()
{
    bicos_ = postos::bicos(_dmp().ConnecDmp);
    modeloBicos_->setDataSet(bicos_);
    if (!bicos_.isEmpty()) {
        gridBicos->selectRow(0);
        bicoParaCampos(0);
    }
}

// Opens or closes the editable fields together with OK and Cancelar. The price button is left out,
// so it does not depend on an edit being open. The casts give the braced list a single element
// type, which the loop requires.
void T_frmConfiguracaoBicos::camposBico(bool habilitar)
{
    for (QWidget* w : {static_cast<QWidget*>(txtCanal), static_cast<QWidget*>(txtOrdem),
                       static_cast<QWidget*>(txtValorLitro), static_cast<QWidget*>(txtLegenda),
                       static_cast<QWidget*>(cboTanque), static_cast<QWidget*>(txtIndiceAutomacao),
                       static_cast<QWidget*>(btnOkBico), static_cast<QWidget*>(btnCancelarBico)})
        w->setEnabled(habilitar);
}

// Empties the form without changing BicoModo; callers set the mode themselves. The price goes back
// to 0.000 rather than blank, so the field still holds a number.
void T_frmConfiguracaoBicos::limparBico()
{
    for (QLineEdit* e : {txtCanal, txtOrdem, txtBicoCodigo, txtBicoDescricao, txtLegenda, txtIndiceAutomacao})
        e->clear();
    txtValorLitro->setText(QStringLiteral("0.000"));
    cboTanque->clear();
    btnAlteraPreco->setText(QStringLiteral("Canal:  00"));
}

// Copies a row of bicos_ into the form. While a nozzle is being added it does nothing, so clicking
// in the grid cannot overwrite what was typed. During a change it does reload, which keeps the
// fields in step with the row whose inc btnOkBicoClick will take.
void T_frmConfiguracaoBicos::bicoParaCampos(int linha)
{
    if (BicoModo == QLatin1String("add") || linha < 0 || linha >= bicos_.recordCount())
        return;
    const QString canal = bicos_.field(linha, QStringLiteral("canal")).asString();
    txtCanal->setText(canal);
    txtOrdem->setText(bicos_.field(linha, QStringLiteral("ordem")).asString());
    txtBicoCodigo->setText(bicos_.field(linha, QStringLiteral("codigoproduto")).asString());
    txtBicoDescricao->setText(bicos_.field(linha, QStringLiteral("descricao")).asString());
    txtValorLitro->setText(bicos_.field(linha, QStringLiteral("precovenda")).asCurrency().format(u"0.000"));
    txtLegenda->setText(bicos_.field(linha, QStringLiteral("legenda")).asString());
    cboTanque->clear();
    cboTanque->setEditText(bicos_.field(linha, QStringLiteral("tanque")).asString());
    txtIndiceAutomacao->setText(bicos_.field(linha, QStringLiteral("indiceautomacao")).asString());
    // The last price and totaliser answers belong to the nozzle shown before, so they are dropped
    // when another is loaded.
    for (QLineEdit* e : {txtPrecoLitro, txtEncVolume, txtEncValor})
        e->clear();
    btnAlteraPreco->setText(QStringLiteral("Alt. R$ bico :") + canal);
    btnModo->setText(QStringLiteral("Bico: ") + canal);
    btnPrecoBico->setText(QStringLiteral("Bico: ") + canal);
}

// Gives the channel stored in the selected row, not the text in txtCanal, so an unsaved channel
// does not redirect a command or deletion. Without a valid row it returns an empty string, which
// the callers take as nothing to do.
QString T_frmConfiguracaoBicos::canalSelecionado() const
{
    const int linha = gridBicos->currentIndex().row();
    return linha >= 0 && linha < bicos_.recordCount() ? bicos_.field(linha, QStringLiteral("canal")).asString() : QString();
}

// Checks the tank on leaving the field and again from btnOkBicoClick, and derives the nozzle's
// product from it. Returning true lets the user go on; a disabled combo box or a blank tank passes
// without a lookup and leaves the product fields as they are.
bool T_frmConfiguracaoBicos::cboTanqueExit()
{
    if (!cboTanque->isEnabled())
        return true;
    // List items carry the tank number before a dash: "2 - X" is cut to "2 ", trimmed to "2" and
    // looked up as 2.
    const QString numero = TextoAntesDe(cboTanque->currentText(), QLatin1Char('-')).trimmed();
    if (numero.isEmpty())
        return true;
    const postos::ProdutoDoBico p = postos::produtoDoTanque(_dmp().ConnecDmp, numero.toInt());
    // An empty code means that no product was found for the tank. The false result also makes
    // btnOkBicoClick stop before saving.
    if (p.codigo.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Tanque não encontrado!"), QLatin1Char('A'), {mbOk});
        cboTanque->setFocus();
        return false;
    }
    // Leaves just the number in the edit line, the same form bicoParaCampos writes there from the
    // stored row.
    cboTanque->setEditText(numero);
    txtBicoCodigo->setText(p.codigo);
    txtBicoDescricao->setText(p.descricao);
    return true;
}

// Starts an insertion. The mode is set first, so from here on a row change no longer fills the
// fields.
void T_frmConfiguracaoBicos::btnIncluirBicoClick()
{
    BicoModo = QStringLiteral("add");
    limparBico();
    camposBico(true);
    txtCanal->setFocus();
    // The grid still points at an existing nozzle, and the query and mode commands take their
    // channel from it; left enabled, they would act on that nozzle instead of the one being typed.
    btnAlterarBico->setEnabled(false);
    btnPrecoBico->setEnabled(false);
    btnModo->setEnabled(false);
    btnAlteraPreco->setText(QStringLiteral("Canal: 00"));
    btnModo->setText(QStringLiteral("Canal: 00"));
}

// Starts a change on the values already in the form; the row to update is settled only at OK, from
// the grid's current row.
void T_frmConfiguracaoBicos::btnAlterarBicoClick()
{
    if (bicos_.isEmpty())
        return;
    BicoModo = QStringLiteral("edt");
    camposBico(true);
    txtCanal->setFocus();
}

// Drops what was typed without writing to the database. Leaving add mode lets grid rows fill the
// form again.
void T_frmConfiguracaoBicos::btnCancelarBicoClick()
{
    BicoModo = QStringLiteral("grd");
    limparBico();
    camposBico(false);
}

// Saves the nozzle being added or changed: field checks, confirmation, rule check, write, then
// reload. Leaving at any step before the write keeps the mode and the open fields, so the user can
// correct the values and press OK again.
void T_frmConfiguracaoBicos::btnOkBicoClick()
{
    const bool editando = BicoModo == QLatin1String("add") || BicoModo == QLatin1String("edt");
    // Runs the exit checks explicitly, since the button can be triggered by its shortcut while the
    // focus is still in a field. It must come before the values are read, because the tank check
    // is what fills in the product code.
    if (editando && !conferencias_->conferirCampos({txtCanal, cboTanque}))
        return;
    // Outside add and edt nothing is written, whatever the answer.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma dados?"), QLatin1Char('P'), {mbSim, mbNao}) || !editando)
        return;
    Connection& c = _dmp().ConnecDmp;
    postos::Bico b;
    const int linha = gridBicos->currentIndex().row();
    // Only a change carries the inc of an existing row; for an insertion it keeps the default of
    // postos::Bico.
    if (BicoModo == QLatin1String("edt") && linha >= 0 && linha < bicos_.recordCount())
        b.inc = int(bicos_.field(linha, QStringLiteral("inc")).asInteger());
    b.canal = txtCanal->text().trimmed();
    b.ordem = txtOrdem->text().toInt();
    b.codigoProduto = txtBicoCodigo->text();
    b.preco = Currency::fromString(txtValorLitro->text());
    b.legenda = txtLegenda->text();
    b.tanque = TextoAntesDe(cboTanque->currentText(), QLatin1Char('-')).trimmed().toInt();
    b.indice = txtIndiceAutomacao->text().toInt();
    // The refusal comes back as text to show, and an empty string means the data may be written.
    const QString recusa = postos::conferirBico(c, b);
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, QLatin1Char('A'), {mbOk});
        return;
    }
    postos::gravarBico(c, b);
    // Has to be tested before the mode is reset, since afterwards an insertion can no longer be
    // told from a change.
    if (BicoModo == QLatin1String("add"))
        incluiuBico_ = true;
    // Must precede carregarBicos: in add mode bicoParaCampos would return at once and the reloaded
    // row would not reach the fields.
    BicoModo = QStringLiteral("grd");
    camposBico(false);
    carregarBicos();
    if (incluiuBico_) {
        btnAlterarBico->setEnabled(false);
        btnPrecoBico->setEnabled(false);
        btnModo->setEnabled(false);
    }
    c.close();
}

// Deletes the selected nozzle unless it has fuellings on record. That test comes before the
// question, so the user is not asked to confirm a deletion that will be refused. The list is
// reread only after an actual deletion.
void T_frmConfiguracaoBicos::btnExcluirBicoClick()
{
    const QString canal = canalSelecionado();
    if (canal.isEmpty())
        return;
    Connection& c = _dmp().ConnecDmp;
    if (postos::bicoTemAbastecimentos(c, canal)) {
        T_frmMensagens::Mensagem(QStringLiteral("O bico não pode ser excluído pois possui abastecimentos!"),
                                 QLatin1Char('I'), {mbOk});
    } else if (T_frmMensagens::Mensagem(QStringLiteral("Confirma a exclusão do bico?"), QLatin1Char('P'), {mbSim, mbNao})) {
        postos::excluirBico(c, canal);
        carregarBicos();
    }
    c.close();
}

// Sends the chosen mode for the selected nozzle and shows the controller's reply as text.
void T_frmConfiguracaoBicos::btnModoClick()
{
    const QString canal = canalSelecionado();
    if (canal.isEmpty())
        return;
    txtResposta->clear();
    txtResposta->setText(postos::enviarModo(ctl_, cboModo->currentText(), canal));
}

// Sends the channel and price now in the form, saved or not, unlike the mode and query commands,
// which use the selected row. Nothing is stored here: the database price changes through
// btnOkBicoClick. The result is shown as text whether or not the command succeeded.
void T_frmConfiguracaoBicos::btnAlteraPrecoClick()
{
    const bombas::Error r =
        ctl_.AlteraPreco(txtCanal->text().trimmed(), Currency::fromString(txtValorLitro->text()), 3);
    T_frmMensagens::Mensagem(bombas::textoErro(r), QLatin1Char('I'), {mbOk});
}

// Asks the controller for the selected nozzle's price, then its volume totaliser, then its value
// totaliser, one command after another on the calling thread.
void T_frmConfiguracaoBicos::btnPrecoBicoClick()
{
    const QString canal = canalSelecionado();
    if (canal.isEmpty())
        return;
    if (ctl_.LePPL(canal) / 1000 < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Ocorreu um erro na comunicação,\n\rfavor veriificar a conexão com a automação!"),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    // The price is read again for display; the first reading served only for the error test.
    // Dividing by 1000 puts the decimal point in place, so a reading of 5000 is shown as 5.000.
    txtPrecoLitro->setText(QString::number(ctl_.LePPL(canal) / 1000, 'f', 3));
    // Leaves a pause before the next command to the controller; the same is done between the two
    // totaliser queries.
    relogio::esperar(100);
    bombas::RespostaEncerrante e;
    ctl_.ConsultaEncerrante(e, QLatin1Char('L'), canal);
    // Both queries write into the same e, so the volume must reach its field before the value
    // query replaces it.
    txtEncVolume->setText(e.encerrante.format(u"0.000"));
    relogio::esperar(100);
    ctl_.ConsultaEncerrante(e, QLatin1Char('$'), canal);
    txtEncValor->setText(e.encerrante.format(u"0.00"));
}

// Sends the typed date and time as entered, apart from surrounding spaces; no format is checked
// here, and SetClock's result picks the message.
void T_frmConfiguracaoBicos::btnOkManualClick()
{
    if (ctl_.SetClock(txtAjuste->text().trimmed()))
        T_frmMensagens::Mensagem(QStringLiteral("Dia e hora enviados para a automação!"), QLatin1Char('I'), {mbOk});
    else
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao ajustar o dia e hora na automação!"), QLatin1Char('E'), {mbOk});
}

// Differs from the manual setting only in passing the word AUTO in place of a typed date and time;
// txtAjuste is not read.
void T_frmConfiguracaoBicos::btnOkComputadorClick()
{
    if (ctl_.SetClock(QStringLiteral("AUTO")))
        T_frmMensagens::Mensagem(QStringLiteral("Dia e hora enviados para a automação!"), QLatin1Char('I'), {mbOk});
    else
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao ajustar o dia e hora na automação!"), QLatin1Char('E'), {mbOk});
}
