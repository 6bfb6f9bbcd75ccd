// Loading, collecting and the actions of the parameters window.

#include "config/ArquivosLocais.h"
#include "config/CamposEcf.h"
#include "config/ParametrosCarga.h"
#include "config/screens/CadastroRelatorio.h"
#include "config/screens/T_FrmConfigParam.h"
#include "core/ConfiguracaoEstacao.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/ModeloECF.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

using config::CampoConfig;
using config::TipoCampo;

// The widget's class decides how its content is read. qobject_cast on a null pointer gives null,
// so an unknown key passes every test and ends in an empty string. The result is the text on
// screen, labels of list items included; valores turns it into the stored form.
QString T_FrmConfigParam::texto(const QString& chave) const
{
    QWidget* w = campo(chave);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* m = qobject_cast<QTextEdit*>(w))
        return m->toPlainText();
    if (auto* s = qobject_cast<QSpinBox*>(w))
        return QString::number(s->value());
    if (auto* k = qobject_cast<QCheckBox*>(w))
        return k->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // This value is shared by two spin boxes, so it is built by joining their digits: 3 and 7 give
    // "37". setTexto splits it again one character per box, which works as long as each box holds
    // a single digit.
    if (chave.compare(QLatin1String("posicaocodigobalanca"), Qt::CaseInsensitive) == 0)
        return QString::number(spBalanca1->value()) + QString::number(spBalanca2->value());
    return {};
}

// The counterpart of texto: the same keys and the same widget classes, so a value set here can be
// read back there. A key with no widget is ignored, apart from the two scale boxes handled last.
void T_FrmConfigParam::setTexto(const QString& chave, const QString& valor)
{
    QWidget* w = campo(chave);
    const CampoConfig* d = descritores_.value(chave.toLower());
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(valor);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A stored code selects the item that begins with it; an unknown one is shown as it is.
        int found = c->findText(valor);
        // Runs when there was no exact match. The test on found ends the loop at the first item in
        // list order whose text starts with the value. An empty value is kept out because every
        // text starts with it.
        for (int i = 0; found < 0 && !valor.isEmpty() && i < c->count(); ++i)
            if (c->itemText(i).startsWith(valor))
                found = i;
        // Adding the unknown value as an item keeps it in the row: without this the list would
        // have no selection, and the next save would store an empty code in its place.
        if (found < 0 && !valor.isEmpty()) {
            c->addItem(valor);
            found = c->count() - 1;
        }
        // By now found is negative just for an empty value in a list without an empty item. Index
        // -1 then leaves the list with nothing selected.
        c->setCurrentIndex(found < 0 && d && d->tipo == TipoCampo::Lista ? -1 : found);
    } else if (auto* m = qobject_cast<QTextEdit*>(w)) {
        m->setPlainText(valor);
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        // toInt gives 0 for empty or non-numeric text, and the spin box then limits the number to
        // its own range.
        s->setValue(valor.trimmed().toInt());
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        // Exactly "S" checks the box; "N", an empty column or a small "s" leaves it unchecked.
        k->setChecked(valor == QLatin1String("S"));
    } else if (chave.compare(QLatin1String("posicaocodigobalanca"), Qt::CaseInsensitive) == 0) {
        // "37" puts 3 in the first box and 7 in the second. With a shorter value mid returns an
        // empty string, which converts to 0.
        spBalanca1->setValue(valor.mid(0, 1).toInt());
        spBalanca2->setValue(valor.mid(1, 1).toInt());
    }
}

// The order matters: setTexto picks among the items a list already has, so the lists are filled
// before the values, and the configuration row is ensured and loaded before the snapshot p is
// taken.
void T_FrmConfigParam::carregar()
{
    preencherListasBanco();
    config::garantirConfigFinanc(glb_filial);
    config::carregarConfigFinanc(glb_filial);
    const Parametros p = parametrosAtuais();
    for (const CampoConfig& c : config::camposConfigFinanc()) {
        // A column absent from the loaded row leaves its field as it was instead of clearing it.
        if (!p.cf.existe() || !p.cf.temColuna(c.coluna))
            continue;
        QString v = p.cf.texto(c.coluna);
        const QString col = c.coluna.toLower();
        // Some columns look different on screen. A stored situation "102" is shown as "S 102" or,
        // for the lower one, "N 102", and valores passes it through valorSituacao on the way back.
        // A due-day count that is empty, zero or not a number is shown as 30, so a save then
        // stores 30.
        if (col == QLatin1String("situacaoautomatica"))
            v = v.isEmpty() ? QString() : QStringLiteral("S ") + v;
        else if (col == QLatin1String("situacaoautomaticainferior"))
            v = v.isEmpty() ? QString() : QStringLiteral("N ") + v;
        else if (col == QLatin1String("origembackup") || col == QLatin1String("destinobackup"))
            v = config::pastaParaTela(v);
        else if (col == QLatin1String("diasvencimento") && v.toInt() == 0)
            v = QStringLiteral("30");
        else if (col == QLatin1String("msgrodapecupom"))
            continue; // the footer memo shows the workstation's message
        setTexto(c.coluna, v);
    }
    // A workstation without a row yet shows the printer slots a new row starts with; its other fields
    // are empty.
    for (const CampoConfig& c : config::camposEcf())
        setTexto(QStringLiteral("ecf.") + c.coluna, p.ecf.existe() ? p.ecf.texto(c.coluna) : c.inicial);
    memoMensagem->setPlainText(p.ecf.texto(QStringLiteral("mensagem")));
    rbProcessamentoSP->setChecked(config::marcadorNFeSP());
    rbProcessamentoNormal->setChecked(!config::marcadorNFeSP());
    pcEcf->setCurrentIndex(0);
    // Taken from the field after the loop has filled it, so the remembered wage has the same form
    // as what the field returns later.
    salarioCarregado_ = texto(QStringLiteral("valorsalario"));
    avaliarFerramentasEcf();
}

// Reads the loaded row and not the list on screen, so a pick that is not yet saved does not change
// the answer. modeloEcfSaida relies on this to put the old model back.
QString T_FrmConfigParam::modeloCarregado() const
{
    return parametrosAtuais().ecf.texto(QStringLiteral("modelo"));
}

// Walks the two descriptor lists and converts each field's text by its declared type, changing
// nothing on screen. The save and its check both work from this result, so a new column type needs
// a case here as well as a widget that texto can read.
config::DadosParametros T_FrmConfigParam::valores() const
{
    config::DadosParametros d;
    for (const CampoConfig& c : config::camposConfigFinanc()) {
        const QString col = c.coluna.toLower();
        const QString t = texto(c.coluna);
        QVariant v;
        switch (c.tipo) {
        case TipoCampo::SN:
            v = config::valorSN(t);
            break;
        case TipoCampo::Letra:
            // An empty letter is stored as one space, not as an empty string.
            v = t.isEmpty() ? QStringLiteral(" ") : t;
            break;
        case TipoCampo::Numero:
            v = config::valorNumero(t);
            break;
        case TipoCampo::Inteiro:
            // Empty or non-numeric text becomes 0, with no error raised.
            v = t.toLongLong();
            break;
        case TipoCampo::Lista:
            // Keeps the code and drops the label: with a code width of 2, "05 Something" is stored
            // as "05". setTexto finds the item again by that prefix.
            v = t.left(c.codigo);
            break;
        case TipoCampo::Memo:
            // A size of zero or less means the memo is stored uncut.
            v = c.tamanho > 0 ? t.left(c.tamanho) : t;
            break;
        case TipoCampo::Texto:
        case TipoCampo::Minusculo:
            v = t;
            break;
        case TipoCampo::Especial:
            // The tests run from exact names to prefixes, and the order counts: a column whose
            // name begins with "dias" is turned into a number unless an earlier test took it. The
            // "situacaoautomatica" prefix covers both situation columns, and a name matching no
            // test is stored as typed.
            if (col == QLatin1String("fatnrdias") || col == QLatin1String("climesesrencad"))
                v = config::valorZeroEsquerda(t).toLongLong();
            else if (col == QLatin1String("limitevalor"))
                v = config::valorLimite(t);
            else if (col == QLatin1String("filialmae") || col == QLatin1String("conta") ||
                     col == QLatin1String("subconta"))
                v = t.left(5);
            else if (col.startsWith(QLatin1String("situacaoautomatica")))
                v = config::valorSituacao(t);
            else if (col == QLatin1String("msgrodapecupom"))
                v = memoMensagem->toPlainText().left(100);
            else if (col == QLatin1String("numerocarnegerador") || col == QLatin1String("numeroetiquetagerador"))
                v = t.left(2);
            else if (col == QLatin1String("origembackup") || col == QLatin1String("destinobackup"))
                v = config::pastaParaBanco(t);
            else if (col.startsWith(QLatin1String("dias")))
                v = t.toLongLong();
            else
                v = t;
            break;
        }
        d.cf.insert(c.coluna, v);
    }
    for (const CampoConfig& c : config::camposEcf()) {
        const QString t = texto(QStringLiteral("ecf.") + c.coluna);
        QVariant v;
        // The model keeps its full text while the other lists are cut to their code. Whole numbers
        // stay text here, passed through CompletaZeros with 2, unlike the numeric values given to
        // the other row.
        if (c.tipo == TipoCampo::SN)
            v = config::valorSN(t);
        else if (c.tipo == TipoCampo::Lista)
            v = c.coluna == QLatin1String("modelo") ? t : t.left(c.codigo);
        else if (c.tipo == TipoCampo::Inteiro)
            v = CompletaZeros(t, 2);
        else
            v = t;
        d.ecf.insert(c.coluna, v);
    }
    // The same memo feeds both rows: the workstation's message takes the whole text, while the
    // special case for the coupon footer above takes its first 100 characters.
    d.ecf.insert(QStringLiteral("mensagem"), memoMensagem->toPlainText());
    return d;
}

// Permission, account checks, value checks and the writes follow in that order, and each failure
// returns with the window still open and the typed values in place. accept is reached after all of
// them have passed.
void T_FrmConfigParam::btnFechaSalvaClick()
{
    if (!liberarAlteracoes() || !contasDoSalvarAceitas())
        return;
    config::DadosParametros d = valores();
    if (const auto r = config::verificarParametros(d)) {
        // The register number sits on the first page of both tab sets, so those pages are brought
        // forward before the focus is set; otherwise the focus would go to a hidden field.
        if (r->campo == QLatin1String("numero")) {
            PageControl1->setCurrentIndex(0);
            pcEcf->setCurrentIndex(0);
        }
        T_frmMensagens::Mensagem(r->mensagem, u'C', {mbOk});
        if (QWidget* w = campo(QStringLiteral("ecf.") + r->campo))
            w->setFocus();
        return;
    }
    // The printer the workstation used until now: a model changed is used from the next operation on.
    const fiscal::Impressora anterior = fiscal::impressoraDe(parametrosAtuais().ecf, glb_ip, glb_PAF, glb_filial);
    try {
        pnlCopia->hide();
        // The workstation file is written before the database rows, so an exception at this step
        // means salvarParametros is not called.
        config::gravarTolvCnf(cbFilialTerminal->currentText(), glb_grupo);
        config::salvarParametros(glb_filial, glb_ip, d, glb_PAF);
    } catch (const DbError& e) {
        // Database errors have their own handler, placed before the general one, so that the
        // operator gets the text made by textoAoOperador. Both handlers return before the printer
        // switch.
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar salvar configurações! ") + db::textoAoOperador(e), u'E',
                                 {mbOk});
        return;
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar salvar configurações! ") + QString::fromUtf8(e.what()),
                                 u'E', {mbOk});
        return;
    }
    // parametrosAtuais is asked again here, after the save, so the second printer is built from
    // the row as it now stands, while the first one was built before the save.
    TrocarImpressoraECF(anterior, fiscal::impressoraDe(parametrosAtuais().ecf, glb_ip, glb_PAF, glb_filial));
    accept();
}

// palavraAba is a restore word, not a tab title, and the comparison is case-sensitive. Defaults
// are put in the fields and stay there until the window is saved.
void T_FrmConfigParam::restaurarPadrao(const QString& palavraAba)
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja realmente restaurar a configuração padrão da aba '") +
                                      palavraAba + QStringLiteral("'?"),
                                  u'Q', {mbSim, mbNao}))
        return;
    // Turns a tab title, with its "&" shortcut mark, into the restore word: "&Clientes" becomes
    // "clientes". A title not listed gives an empty word, which matches no named tab. Renaming a
    // tab in the descriptors means changing it here too.
    auto palavraDe = [](const QString& aba) {
        if (aba == QStringLiteral("Vendas e Pré-vendas"))
            return QStringLiteral("Vendas e pré-vendas");
        if (aba == QLatin1String("&Clientes"))
            return QStringLiteral("clientes");
        if (aba == QLatin1String("&Produtos"))
            return QStringLiteral("Produtos");
        if (aba == QLatin1String("Mensagens"))
            return QStringLiteral("mensagens");
        if (aba == QStringLiteral("Impressão"))
            return QStringLiteral("impressão");
        return QString();
    };
    for (const CampoConfig& c : config::camposConfigFinanc()) {
        // abaRestauracao, when filled, takes the place of the tab the field is shown on, so a
        // field can be restored together with another tab's group.
        if (!c.restaura || palavraDe(c.abaRestauracao.isEmpty() ? c.aba : c.abaRestauracao) != palavraAba)
            continue;
        if (c.coluna == QLatin1String("msgrodapecupom"))
            memoMensagem->setPlainText(c.restaurar);
        else
            setTexto(c.coluna, c.restaurar);
    }
    // The printing defaults also cover the workstation's device row, whose descriptors are not
    // tied to a tab in this test. The capture command is just put back in its box; nothing runs it
    // here.
    if (palavraAba == QStringLiteral("impressão")) {
        for (const CampoConfig& c : config::camposEcf())
            if (c.restaura)
                setTexto(QStringLiteral("ecf.") + c.coluna, c.restaurar);
        txtCapturaLpt1->setText(QStringLiteral("net use lpt1 \\\\servidor\\epson /persistent:yes"));
    }
    // This box has no stored column, so the loop over the descriptors does not reach it.
    if (palavraAba == QLatin1String("clientes"))
        txtDiasNaoCobrar->setText(QStringLiteral("30"));
}

void T_FrmConfigParam::modeloEcfEscolhido()
{
    const QString modelo = texto(QStringLiteral("ecf.modelo"));
    // The first character of the list text is the model's code. If the printer does not answer,
    // the number already in the field stays and the slots below are still filled.
    if (modelo.startsWith(u'1')) {
        // The register number is read from the printer.
        const fiscal::Retorno r = fiscal::NumeroCaixaBematech();
        if (r.ok)
            setTexto(QStringLiteral("ecf.numero"), r.texto);
        else
            T_frmMensagens::Mensagem(QStringLiteral("Não foi possível pegar numero do ECF"), u'C', {mbOk});
    }
    // The slots without a rate are the family's fixed ones (the rate slots come from the printer when
    // the model itself is picked: posicoesDoModelo).
    const fiscal::ModeloECF& m = fiscal::modeloECF(modelo.isEmpty() ? QChar(u'0') : modelo.at(0));
    // The two lists are paired by position, so colunasNaoTributadas needs at least as many entries
    // as the model has slots, in the same order. An empty model was looked up as "0" above. Values
    // typed in these slots are overwritten.
    for (qsizetype i = 0; i < m.naoTributados.size(); ++i)
        setTexto(QStringLiteral("ecf.") + fiscal::colunasNaoTributadas().at(i), m.naoTributados.at(i));
}

// Each list has its own code for the thermal printer, so key and prefix are tested as a pair: "10"
// counts in the coupon list but not in the receipt list. The keys are compared as written, in
// lower case.
void T_FrmConfigParam::impressoraTermicaEscolhida(const QString& chave)
{
    const QString t = texto(chave);
    const bool termica = (chave == QLatin1String("ecf.modeloimpressora") && t.startsWith(u'5')) ||
                         (chave == QLatin1String("ecf.modelocupom") && t.startsWith(QLatin1String("10"))) ||
                         (chave == QLatin1String("ecf.modelorecibo") && t.startsWith(QLatin1String("04")));
    if (termica)
        T_frmMensagens::Mensagem(
            QStringLiteral("- Configure a conexão da porta no arquivo C:\\VORUDAVARA\\TOLV.NET\\PORTA.txt  com o "
                           "nome da porta exemplo : COM2 \r\n\r\n- Se quiser utilizar a logomarca nos documentos, "
                           "copie o arquivo cupom.bmp para c:\\vorudavara\\tolv.net\\logos\\ "),
            u'I', {mbOk});
}

// Checks the pick against the stored model and the sale items pending under this workstation's id.
// A true result lets the new model stand; the tests run from the ones that block to the one that
// just warns.
bool T_FrmConfigParam::modeloEcfSaida()
{
    const QString stored = modeloCarregado();
    bool itensPdv = false;
    try {
        itensPdv =
            _dm()
                .ConnecDm
                .scalar(QStringLiteral("select count(*) from vendas where id = :id"), {{QStringLiteral("id"), glb_ip}})
                .toLongLong() > 0;
    } catch (const DbError& e) {
        // Without knowing whether items are pending, the loaded model stays.
        cadastro::avisarErroBanco(e);
        setTexto(QStringLiteral("ecf.modelo"), stored);
        return false;
    }
    // Pending items block the change when a real printer was in use. With an empty stored model or
    // one starting with "0", a printer can be chosen even while items are pending.
    if (!stored.isEmpty() && !stored.startsWith(u'0') && itensPdv) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Existem itens no PDV ou na Venda. Exclua-os antes de mudar o estado do ECF !!"), u'C',
            {mbOk});
        setTexto(QStringLiteral("ecf.modelo"), stored);
        return false;
    }
    const QString escolhido = texto(QStringLiteral("ecf.modelo"));
    // This refusal puts nothing back: the list stays empty for the operator to choose.
    if (escolhido.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha o modelo do ECF."), u'I', {mbOk});
        return false;
    }
    // Going from a real model, say one starting with "2", to "0" shows the legal notice and resets
    // the register number to "0000". The pick is still accepted.
    if (escolhido.startsWith(u'0') && !stored.isEmpty() && !stored.startsWith(u'0')) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Conforme a legislação em vigor, a não utilização do Emissor de Cupom Fiscal "
                           "(ECF) é de total responsabilidade desta empresa ") +
                glb_operador + QStringLiteral(" !") +
                QStringLiteral("A desativação de Equipamento Fiscal está sujeito as penalidades "
                               "previstas na lei."),
            u'C', {mbOk});
        setTexto(QStringLiteral("ecf.numero"), QStringLiteral("0000"));
    }
    return true;
}

// An empty field is left empty instead of being filled with zeros, so a number cleared by
// copiarDoTerminal stays visibly missing until one is typed.
void T_FrmConfigParam::numeroEcfSaida()
{
    const QString t = texto(QStringLiteral("ecf.numero")).trimmed();
    if (!t.isEmpty())
        setTexto(QStringLiteral("ecf.numero"), CompletaZeros(t, 4));
}

// The rows are read afresh at each click. copiarDoTerminal takes its row index from this same
// model, so grid and data agree.
void T_FrmConfigParam::btCopiarTerminalClick()
{
    modeloCopia_->setDataSet(_dm5().ConnecDm5.select(QStringLiteral("select * from ecf order by id")));
    pnlCopia->show();
}

void T_FrmConfigParam::copiarDoTerminal(int linha)
{
    const DataSet& ds = modeloCopia_->dataSet();
    // Guards against a click that lands on no row, or on one beyond the loaded data.
    if (linha < 0 || linha >= ds.recordCount())
        return;
    // The columns to copy are named one by one, so a new device column is not copied until it is
    // added here. setTexto fills the fields, and the row of this workstation changes at the save.
    for (const char* col : {"aliquota07", "aliquota12", "aliquota17", "aliquota25", "aliquota27", "aliquotaiss",
                            "substituicao", "isencao", "naoincide", "substituicaoiss", "isencaoiss", "naoincideiss",
                            "dinheiro", "cheque", "cartao", "crediario", "recebimento", "modelo", "pdv"}) {
        const QString c = QString::fromLatin1(col);
        setTexto(QStringLiteral("ecf.") + c, ds.field(linha, c).asString());
    }
    memoMensagem->setPlainText(ds.field(linha, QStringLiteral("mensagem")).asString());
    // The register number is blanked, so the other terminal's number is not carried over and a
    // previous one does not stay beside the copied settings.
    setTexto(QStringLiteral("ecf.numero"), QString());
}

void T_FrmConfigParam::mudouAba()
{
    // The workstation's branch: the configuration file of the workstation (C:\tolv.cnf).
    if (const auto t = lerConfiguracaoEstacao())
        cbFilialTerminal->setCurrentText(t->filial);
    // Pages are recognised by their exact title, including the "&", so a renamed tab must be
    // renamed here as well.
    if (PageControl1->tabText(PageControl1->currentIndex()) == QLatin1String("&Desktop")) {
        // Loading a missing file gives a null pixmap without an error; the check that follows
        // keeps the preview already shown in that case.
        const QPixmap px(glb_imagemDesktop);
        if (!glb_imagemDesktop.isEmpty() && QFileInfo::exists(glb_imagemDesktop))
            imgDesktop->setPixmap(px.scaled(imgDesktop->size(), Qt::KeepAspectRatio));
    }
    if (PageControl1->tabText(PageControl1->currentIndex()) == QStringLiteral("NFe - Tributação")) {
        // processamentoNFe writes the marker as soon as it is called, so the buttons are set again
        // from the marker rather than from the loaded rows.
        rbProcessamentoSP->setChecked(config::marcadorNFeSP());
        rbProcessamentoNormal->setChecked(!config::marcadorNFeSP());
    }
}

// Written at once, so cancelling the window does not bring the former colour back.
void T_FrmConfigParam::corDesktopEscolhida(const QString& cor)
{
    config::gravarCorDesktop(cor);
}

void T_FrmConfigParam::imagemDesktopEscolhida(const QString& arquivo)
{
    const QImage img(arquivo);
    // A file that Qt cannot read as an image ends here, before the preview or the stored picture
    // is touched.
    if (img.isNull())
        return;
    imgDesktop->setPixmap(QPixmap::fromImage(img).scaled(imgDesktop->size(), Qt::KeepAspectRatio));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded again as JPEG in memory whatever its source format, and at full size:
    // just the preview is scaled. The buffer must be open for writing first, or save would produce
    // no bytes.
    img.save(&buffer, "JPG");
    config::gravarImagemDesktop(jpeg);
}

void T_FrmConfigParam::btAtivarIPClick()
{
    switch (config::ativarControleIP(glb_caixaAberto)) {
    case config::AtivacaoIP::JaAtivada:
        T_frmMensagens::Mensagem(QStringLiteral("Configuração já está ativada !"), u'I', {mbOk});
        // Once active there is nothing left to switch on, so the button is disabled; with the cash
        // register open it stays enabled for a later attempt.
        btAtivarIP->setEnabled(false);
        break;
    case config::AtivacaoIP::CaixaAberto:
        T_frmMensagens::Mensagem(
            QStringLiteral("Não é possível ativar controle de id do terminal com o caixa aberto !  Ative "
                           "esta configuração antes de iniciar o caixa ou após o encerramento."),
            u'I', {mbOk});
        break;
    case config::AtivacaoIP::Ativada:
        T_frmMensagens::Mensagem(
            QStringLiteral("Configuração ativada ! O sistema será fechado agora para iniciar a nova "
                           "configuração ! "),
            u'I', {mbOk});
        // Closes the window without going through the save, so edits in the other fields are
        // dropped. exit then asks the event loop to end with code 0 and returns, so this method
        // still runs to its end.
        reject();
        QApplication::exit(0);
        break;
    }
}

// Takes effect immediately, apart from the save; carregar and mudouAba read the choice back
// through marcadorNFeSP.
void T_FrmConfigParam::processamentoNFe(bool storedProcedures)
{
    config::definirMarcadorNFeSP(storedProcedures);
}
