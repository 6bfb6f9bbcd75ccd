// The customer record's handlers: key filters, field checks, save checks, the two saves, the lists
// of the boxes, the "+" buttons and the photo.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/ValidaIE.h"
#include "core/access/Access.h"
#include "core/screens/ArquivosImagem.h"
#include "customers/Cadastro.h"
#include "core/ReferenciasLocais.h"
#include "customers/Servicos.h"
#include "customers/TiposCliente.h"
#include "customers/screens/Campos.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/T_FrmCadClientes.h"
#include "customers/screens/MenuClientes.h"
#include "customers/screens/T_frmTipoCliente.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace clientes;
using namespace clientes::campos;

namespace {

// The first `n` characters are one digit repeated (from `de` on).
bool digitoRepetido(const QString& t, int n, QChar de = QLatin1Char('0'))
{
    // A shorter text never counts as repeated, and this test also keeps the at() calls below
    // within range.
    if (t.size() < n)
        return false;
    // The limit `de` leaves lower digits out: with '1', a run of zeros is not reported, which lets
    // verificarCnpj treat zeros by a rule of its own.
    const QChar c = t.at(0);
    if (!c.isDigit() || c < de)
        return false;
    for (int i = 1; i < n; ++i)
        if (t.at(i) != c)
            return false;
    return true;
}

// Tries the three kinds of input box in turn; a widget of another kind gives a null string.
// valorDe relies on it to read a field without knowing its class.
QString textoDoCampo(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    return {};
}

} // namespace

// Must run once the boxes are built: the event filter is installed only on children that exist at
// that moment, so a box created later would miss the key filters and the checks on leaving.
void T_FrmCadClientes::ligar()
{
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitConfirmar, &QPushButton::clicked, this, &T_FrmCadClientes::BitConfirmarClick);
    connect(BitAlterar, &QPushButton::clicked, this, &T_FrmCadClientes::BitAlterarClick);
    connect(btCarregaImg, &QPushButton::clicked, this, &T_FrmCadClientes::btCarregaImgClick);
    // The button is captured by value, so each connection keeps its own pointer and
    // abrirRegistroReferencia can tell which one was clicked.
    for (QToolButton* b :
         {btCadSit, SpeedButton4, SpeedButton6, SpeedButton5, SpeedButton7, SpeedButton3, SpeedButton2})
        connect(b, &QToolButton::clicked, this, [this, b] { abrirRegistroReferencia(b); });
    // This handler places the focus; ligarPaginas connects a second one to the same signal for the
    // pages that load data. Page 3 recalculates the income before its box is selected.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        switch (i) {
        // A disabled box cannot take the focus, so txtNasc gets it instead. The cast gives both
        // branches of the conditional a common type.
        case 0:
            (TxtNome->isEnabled() ? static_cast<QWidget*>(TxtNome) : txtNasc)->setFocus();
            break;
        case 1:
            TxtEnd2->setFocus();
            break;
        case 2:
            TxtAval->setFocus();
            break;
        case 3:
            CalculaRenda();
            txtRendaComplementar->setFocus();
            txtRendaComplementar->selectAll();
            break;
        default:
            break;
        }
    });
    connect(txtSexo, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // The box is upper case; a change reported before the conversion counts as its upper case.
        const QString t = texto.toUpper();
        // Any other text, an empty one included, shows the dots.
        lblsexo->setText(t == QLatin1String("M")   ? QStringLiteral("Masculino")
                         : t == QLatin1String("F") ? QStringLiteral("Feminino")
                                                   : QStringLiteral("..."));
    });
    connect(cbocivil, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // Only the first three letters count, in upper case, so "Casado" and "Casada" both give
        // "CAS". Other states disable the spouse's fields but do not clear them.
        const QString p = t.left(3).toUpper();
        const bool casado = p == QLatin1String("CAS") || p == QLatin1String("OUT");
        TxtConjuge->setEnabled(casado);
        grpConjuge->setEnabled(casado);
    });
    // activated fires on the operator's choice and not on a change made by code, so filling the
    // box from a stored record does not replace the income in txtRenAval.
    connect(cboSalAval, &QComboBox::activated, this, [this] {
        const Parametros p = parametrosAtuais();
        // The parameter row and its column are tested before the read; without either, the
        // calculation gets a default Currency.
        const Currency minimo = p.cf.existe() && p.cf.temColuna(QStringLiteral("valorsalario"))
                                    ? p.cf.valor(QStringLiteral("valorsalario"))
                                    : Currency();
        txtRenAval->setText(rendaAvalista(cboSalAval->currentText(), minimo).toString(2));
    });
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w))
            w->installEventFilter(this);
}

void T_FrmCadClientes::keyPressEvent(QKeyEvent* event)
{
    // Handled here so that Escape closes the dialog as rejected, like the Cancelar button; other
    // keys go on to the base form.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    ui::Form::keyPressEvent(event);
}

// Does three jobs for the boxes: drops unwanted characters, reloads a list on entry and runs sair
// on leaving. Returning true swallows the event, so a refused key never reaches its box.
bool T_FrmCadClientes::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && w) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Keys such as Backspace, Tab and the arrows carry no printable character, so the filters
        // below let them through and editing still works.
        const bool imprimivel = !t.isEmpty() && t.at(0).isPrint();
        const QChar ch = imprimivel ? t.at(0) : QChar();
        // While the CNPJ box holds text nothing can be typed in the CPF box; the operator has to
        // empty the CNPJ first.
        if (w == MaskCpf && !MaskCnpj->text().isEmpty() && imprimivel)
            return true;
        if (w == TxtDias && imprimivel && !ch.isDigit())
            return true;
        // The postal code boxes accept a comma and a dot besides digits, unlike the CPF and CNPJ
        // boxes further down.
        if ((w == TxtCep || w == TxtCepTrab) && imprimivel && !ch.isDigit() && ch != QLatin1Char(',') &&
            ch != QLatin1Char('.'))
            return true;
        if (w == VlrCred && imprimivel) {
            // When fatorLimite() yields a value the credit is worked out automatically, so typing
            // is refused with a notice. Otherwise digits, comma and dot are accepted.
            if (fatorLimite()) {
                avisar(nullptr, QStringLiteral("Crédito automático de acordo com as configurações da aba clientes !"),
                       QLatin1Char('I'));
                return true;
            }
            if (!ch.isDigit() && ch != QLatin1Char(',') && ch != QLatin1Char('.'))
                return true;
        }
        if ((w == MaskCpf || w == MaskCnpj || w == MaskCpfConj || w == MaskCpfAval || w == txtCNPJTrab) && imprimivel &&
            !ch.isDigit())
            return true;
        (void)enter;
    }
    // Lists are read on entry, so a row added elsewhere appears the next time the operator comes
    // to the box. Focus events that focoEntreCampos rejects cause neither a reload nor a check.
    if (event->type() == QEvent::FocusIn && w && ui::Form::focoEntreCampos(event)) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            recarregarLista(c);
        // With a CPF filled in, the CNPJ box is skipped. The zero timer moves the focus only after
        // the current focus event has finished, and hasFocus() is asked again because the focus
        // may have gone elsewhere meanwhile.
        if (w == MaskCnpj && !MaskCpf->text().isEmpty())
            QTimer::singleShot(0, TxtIden, [this] {
                if (MaskCnpj->hasFocus())
                    TxtIden->setFocus();
            });
    }
    if (event->type() == QEvent::FocusOut && w && ui::Form::focoEntreCampos(event) && !verificando_) {
        // The base form handles the event first and its answer is what gets returned. verificando_
        // is needed because sair opens messages and moves the focus, which raises further FocusOut
        // events; without it those would start new checks inside the running one.
        const bool r = ui::Form::eventFilter(watched, event);
        verificando_ = true;
        sair(w, QApplication::focusWidget());
        verificando_ = false;
        return r;
    }
    return ui::Form::eventFilter(watched, event);
}

// Turns an exception from a catalogue reader into a shown error and an empty list, so that a
// missing or broken catalogue does not stop the operator from using the form.
QStringList T_FrmCadClientes::catalogo(const std::function<QStringList()>& ler)
{
    try {
        return ler();
    } catch (const std::exception& e) {
        ui::mostrarErroAplicacao(QString::fromUtf8(e.what()));
        return {};
    }
}

// Picks the source by comparing the pointer, fills the box and restores what it showed. A box not
// named in the chain is left untouched, so eventFilter can call this for any combo.
void T_FrmCadClientes::recarregarLista(QComboBox* c)
{
    Connection& con = _dm().ConnecDm;
    auto encher = [&](const QStringList& itens) {
        // The text must be saved before clear() wipes it. Signals are blocked so that handlers of
        // the box do not react to the empty state in between.
        const QString atual = c->currentText();
        c->blockSignals(true);
        c->clear();
        c->addItems(itens);
        c->setCurrentText(atual);
        // setCurrentText cannot put a text that is missing from the list into a box that is not
        // editable. findText then gives -1 and max() turns it into 0, the first item.
        if (!c->isEditable())
            c->setCurrentIndex(std::max(0, c->findText(atual)));
        c->blockSignals(false);
    };
    // Runs the query and lets f turn each row into one line of text. If the read fails, the error
    // is shown and the list holds whatever was gathered so far, usually nothing.
    auto coluna = [&](const QString& sql, const Params& p, const std::function<QString(const DataSet&, int)>& f) {
        QStringList l;
        ui::comErroMostrado([&] {
            const DataSet d = con.select(sql, p);
            for (int i = 0; i < d.recordCount(); ++i)
                l << f(d, i);
        });
        return l;
    };
    if (c == ComboSit)
        encher(coluna(QStringLiteral("select * from situacaocli order by codigo"), {}, [](const DataSet& d, int i) {
            // The restriction flag comes first, then a space, then the description, as in "S
            // Bloqueado". sair and valores cut the text at these positions, so the layout here and
            // their offsets must change together.
            return d.field(i, QStringLiteral("restritiva")).asString() + QLatin1Char(' ') +
                   d.field(i, QStringLiteral("descricao")).asString();
        }));
    else if (c == txtprofis || c == txtprofconj || c == TxtProfAval)
        encher(coluna(QStringLiteral("select * from profissao order by descricao"), {},
                      [](const DataSet& d, int i) { return d.field(i, QStringLiteral("descricao")).asString(); }));
    else if (c == cbotipo)
        encher(QStringList{QString()} +
               coluna(QStringLiteral("select * from tipocliente order by descricao "), {},
                      [](const DataSet& d, int i) { return d.field(i, QStringLiteral("descricao")).asString(); }));
    else if (c == txtarea)
        encher(QStringList{QString()} +
               coluna(QStringLiteral("select * from areas where codigofilial=:f order by codigo"),
                      {{QStringLiteral("f"), glb_filial}}, [](const DataSet& d, int i) {
                          // The code leads the line because sair and valores keep just the first
                          // four characters. The query is limited to the current branch, and the
                          // empty first line allows a customer without an area.
                          return d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                                 d.field(i, QStringLiteral("descricao")).asString();
                      }));
    else if (c == cboCFOP)
        encher(coluna(QStringLiteral("select * from nfoperacao WHERE LEFT(codigo,1) in ('5','6','7') order by codigo"),
                      {}, [](const DataSet& d, int i) {
                          return d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                                 d.field(i, QStringLiteral("descricao")).asString();
                      }));
    else if (c == txtvendedor)
        encher(QStringList{QString()} + coluna(QStringLiteral("select * from vendedores where codigofilial=:f"),
                                               {{QStringLiteral("f"), glb_filial}}, [](const DataSet& d, int i) {
                                                   // valores takes the first three characters of this
                                                   // line as the seller's code, so the code has to stay
                                                   // in front.
                                                   return d.field(i, QStringLiteral("codigo")).asString() +
                                                          QLatin1Char(' ') +
                                                          d.field(i, QStringLiteral("nome")).asString();
                                               }));
    else if (c == txtCidade) {
        // With NF-e the municipalities of the database's catalogue, otherwise those of localidades.xml.
        const Parametros p = parametrosAtuais();
        // The state box may hold more than the abbreviation; its first two characters select the
        // municipalities. Changing the state therefore changes this list on the next entry.
        const QString uf = TxtEstado->currentText().left(2);
        if (p.cf.existe() && p.cf.temColuna(QStringLiteral("EmitirNF_e")) &&
            p.cf.texto(QStringLiteral("EmitirNF_e")) == QLatin1String("S"))
            encher(coluna(QStringLiteral("SELECT nome FROM tab_municipios AS m LEFT JOIN estados AS e ON e.id = m.iduf "
                                         "WHERE e.uf=:uf ORDER BY nome"),
                          {{QStringLiteral("uf"), uf}},
                          [](const DataSet& d, int i) { return d.field(i, QStringLiteral("nome")).asString(); }));
        else
            encher(catalogo([&] { return referencias::municipios(uf); }));
    } else if (c == TxtEstado) {
        encher(catalogo(referencias::estados));
        estadosCarregados_ = true;
    } else if (c == cboTipoEndereco) {
        encher(catalogo([] { return referencias::tiposEndereco(); }));
    } else if (c == cboTipoBairro) {
        encher(catalogo([] { return referencias::tiposBairro(); }));
    } else if (c == cboServ)
        encher(coluna(QStringLiteral("select * from servicos order by descricao"), {},
                      [](const DataSet& d, int i) { return d.field(i, QStringLiteral("descricao")).asString(); }));
}

void T_FrmCadClientes::abrirRegistroReferencia(QToolButton* b)
{
    // SpeedButton3 and SpeedButton2 are absent from this test, so the areas and services screens
    // open without the "clisituacao" right.
    const bool exigeDireito =
        b == btCadSit || b == SpeedButton4 || b == SpeedButton6 || b == SpeedButton5 || b == SpeedButton7;
    if (exigeDireito && !acesso::temDireito(QStringLiteral("clisituacao"))) {
        avisar(nullptr, QStringLiteral("Acesso negado para cadastro de situações, profissões e tipo !"),
               QLatin1Char('I'));
        return;
    }
    const TelasReferencia& t = telasReferencia();
    // This screen is a dialog created here, whereas the others are callbacks from telasReferencia.
    // No reload follows; cbotipo is read again when it is next entered.
    if (b == SpeedButton7) {
        T_frmTipoCliente f(this);
        f.showModal();
        return;
    }
    // The three profession buttons share the final branch. A screen that was not supplied is an
    // empty function, and calling it would throw, hence the test after the choice.
    const std::function<void(QWidget*)>& tela = b == btCadSit       ? t.situacoes
                                                : b == SpeedButton3 ? t.areas
                                                : b == SpeedButton2 ? t.servicos
                                                                    : t.profissoes;
    if (!tela)
        return;
    tela(this);
    // Reloads the list beside the clicked button so that a new row can be chosen at once. Boxes
    // not listed here catch up through the reload on entry.
    if (b == btCadSit)
        recarregarLista(ComboSit);
    else if (b == SpeedButton4)
        recarregarLista(txtprofis);
    else if (b == SpeedButton6)
        recarregarLista(txtprofconj);
    else if (b == SpeedButton2)
        recarregarLista(cboServ);
}

// Holds the checks made when a field loses the focus, one branch per box. Most only warn or send
// the focus back; what actually stops a save is verificarGravacao.
void T_FrmCadClientes::sair(QWidget* w, QWidget* destino)
{
    // Going to Cancelar skips the checks, otherwise an operator with a wrong entry could not leave
    // without answering messages. The same holds while the form is hidden or closing.
    if (destino == Cancelar || !isVisible())
        return;
    Connection& c = _dm().ConnecDm;
    if (w == TxtNome) {
        if (TxtNome->text().trimmed().isEmpty()) {
            avisar(TxtNome, QStringLiteral("Nome não pode ser vazio !"), QLatin1Char('C'));
            return;
        }
        TxtNome->setText(TxtNome->text().trimmed());
        // A stored customer is compared with nomeGuardado_ first, because its unchanged name would
        // be found in the table as its own duplicate. A repeated name gives a warning and is still
        // allowed.
        if (modo_ != Modo::Visualizar) {
            bool existe = false;
            if (!ui::comErroMostrado([&] { existe = existeNome(c, TxtNome->text()); }))
                return;
            if (existe && (modo_ == Modo::Novo || TxtNome->text() != nomeGuardado_))
                avisar(nullptr, QStringLiteral("Já existe cliente com este nome!"), QLatin1Char('C'));
        }
        if (modo_ == Modo::Novo)
            lblProcesso->setText(QStringLiteral("Cadastrando: ") + TxtNome->text());
    } else if (w == TxtConjuge) {
        // Only "CAS" calls for a spouse's name; "OUT" enables the box in ligar but lets it stay
        // empty.
        if (cbocivil->currentText().left(3).toUpper() == QLatin1String("CAS") && TxtConjuge->text().isEmpty())
            avisar(TxtConjuge, QStringLiteral("Informe o nome do cônjuge !"), QLatin1Char('I'));
    } else if (w == cbotipo) {
        const QString t = cbotipo->currentText();
        if (t.isEmpty())
            return;
        // The type must equal a registered description exactly. A registered type that starts with
        // "J" then leads to the offer of the company look-up, which overwrites the name and
        // address fields if accepted.
        bool achou = false;
        ui::comErroMostrado([&] {
            const DataSet d = tiposCliente(c);
            for (int i = 0; i < d.recordCount(); ++i)
                achou = achou || d.field(i, QStringLiteral("descricao")).asString() == t;
        });
        if (!achou)
            avisar(cbotipo, QStringLiteral("Tipo de cliente não está cadastrado !"), QLatin1Char('I'));
        else if (t.startsWith(QLatin1Char('J')) &&
                 perguntar(nullptr, QStringLiteral("Deseja consultar dados na receita federal?\n\rSomente para pessoa jurídica."),
                           QLatin1Char('P')))
            consultarReceita();
    } else if (w == cboTipoEndereco || w == cboTipoBairro) {
        auto* cb = static_cast<QComboBox*>(w);
        const QString t = cb->currentText();
        // Compared with the items already loaded in the box, not with a fresh read; entering the
        // box has normally just filled them. An empty type passes.
        if (!t.isEmpty() && cb->findText(t, Qt::MatchExactly) < 0) {
            avisar(cb,
                   QLatin1Char('\'') + t + QLatin1Char('\'') +
                       (w == cboTipoEndereco ? QStringLiteral(" não é um tipo de endereço válido!")
                                             : QStringLiteral(" não é um tipo de bairro válido!")),
                   QLatin1Char('C'));
            return;
        }
        // For a new customer the chosen type becomes the start of the address and replaces what
        // the address box held, so the operator goes on typing after it. A stored address is not
        // touched.
        if (w == cboTipoEndereco && modo_ == Modo::Novo)
            TxtEndereco->setText(t);
    } else if (w == TxtEstado || w == txtCidade) {
        // "PE" passes even before the list of states is loaded; any other state must be in the
        // list, and an empty one is refused too. Leaving the city checks the state as well, since
        // the cities depend on it.
        const QString t = TxtEstado->currentText();
        if (t == QLatin1String("PE") || (!t.isEmpty() && TxtEstado->findText(t, Qt::MatchExactly) >= 0))
            return;
        avisar(TxtEstado, QStringLiteral("Estado '%1' não existe !").arg(t), QLatin1Char('C'));
    } else if (w == MaskCpf) {
        verificarCpf();
    } else if (w == MaskCnpj) {
        verificarCnpj();
    } else if (w == TxtIns) {
        // Dots and hyphens go before the check and the cleaned text stays in the box: "12.345-6"
        // becomes "123456". An empty text and "ISENTO" skip the validation, which depends on the
        // state's abbreviation.
        QString t = TxtIns->text();
        t.remove(QLatin1Char('.'));
        t.remove(QLatin1Char('-'));
        TxtIns->setText(t);
        if (!t.isEmpty() && t != QLatin1String("ISENTO") && !ValidaIE(t, TxtEstado->currentText().left(2), true)) {
            avisar(nullptr, QStringLiteral("Inscrição Estadual inválida. Verifique o estado (UF) do cliente !!"),
                   QLatin1Char('C'));
            // The operator may keep a number that fails the check; the focus goes back only when
            // the answer is no.
            if (!perguntar(TxtIns, QStringLiteral("Prosseguir sem validar a inscrição estadual ?")))
                TxtIns->setFocus();
        }
    } else if (w == txtprofis || w == txtprofconj || w == TxtProfAval) {
        auto* cb = static_cast<QComboBox*>(w);
        const QString t = cb->currentText();
        if (t.isEmpty())
            return;
        bool achou = false;
        ui::comErroMostrado([&] {
            // Asks the table for the exact description instead of searching the loaded list, so a
            // profession registered a moment ago is accepted.
            achou = !c.select(QStringLiteral("select descricao from profissao where descricao=:d"),
                              {{QStringLiteral("d"), t}})
                         .isEmpty();
        });
        if (!achou)
            avisar(cb, QStringLiteral("Profissão não está cadastrada !"), QLatin1Char('C'));
    } else if (w == MaskCpfConj || w == MaskCpfAval) {
        auto* e = static_cast<QLineEdit*>(w);
        if (!e->text().isEmpty() && !ValidaCPF(e->text()))
            avisar(e, QStringLiteral("CPF Errado!"), QLatin1Char('E'));
    } else if (w == txtCNPJTrab) {
        if (!txtCNPJTrab->text().isEmpty() && !ValidaCNPJ(txtCNPJTrab->text()))
            avisar(txtCNPJTrab, QStringLiteral("CNPJ Errado !"), QLatin1Char('E'));
    } else if (w == TxtNascConj) {
        // Separators left by an empty mask do not count as input, because only digits are looked
        // at. A date that was begun but is not valid brings the focus back without a message.
        if (!SomenteDigitos(TxtNascConj->text()).isEmpty() && !dataDe(TxtNascConj->text()).isValid())
            TxtNascConj->setFocus();
    } else if (w == ComboSit) {
        const QString t = ComboSit->currentText();
        if (t.isEmpty())
            return;
        bool achou = false;
        ui::comErroMostrado([&] {
            // Skips the flag and the space put in front by recarregarLista: "S Bloqueado" is
            // looked up as "Bloqueado".
            achou = !c.select(QStringLiteral("select descricao from situacaocli where descricao=:d"),
                              {{QStringLiteral("d"), t.mid(2, 15)}})
                         .isEmpty();
        });
        if (!achou) {
            // Emptying the choice matters beyond the warning: verificarGravacao refuses a customer
            // without a situation, so the unknown one cannot be stored.
            ComboSit->setCurrentIndex(-1);
            avisar(ComboSit, QStringLiteral("Situação não cadastrada !"), QLatin1Char('I'));
        }
    } else if (w == txtSalario || w == txtSalConj || w == txtRendaComplementar || w == VlrCred) {
        CalculaRenda();
    } else if (w == txtvlrcontrato || w == txtdesconto) {
        if (txtvlrcontrato->text().trimmed().isEmpty())
            txtvlrcontrato->setText(QStringLiteral("0.00"));
        // The contract value is set against the minimum salary from the parameters. When
        // fatorSalario gives no result, the percentage already in the box is kept.
        const Parametros p = parametrosAtuais();
        const Currency minimo = p.cf.existe() && p.cf.temColuna(QStringLiteral("valorsalario"))
                                    ? p.cf.valor(QStringLiteral("valorsalario"))
                                    : Currency();
        if (auto f = fatorSalario(valorDoCampo(txtvlrcontrato), minimo))
            txtpercsalario->setText(*f);
    } else if (w == txtarea) {
        // Only the code stays in the box: "0012 Centro" becomes "0012".
        txtarea->setCurrentText(txtarea->currentText().left(4));
    } else if (w == MemMapa) {
        // Double quotes are turned into single ones in the box itself, so the operator sees the
        // text that will be stored.
        MemMapa->setPlainText(MemMapa->toPlainText().replace(QLatin1Char('"'), QLatin1Char('\'')));
    }
}

// The tests run in a fixed order: repeated digit, empty, blacklist, duplicate for a new customer,
// check digits, duplicate for a changed CPF. False means the entry was refused; sair ignores the
// result and relies on the messages and the focus.
bool T_FrmCadClientes::verificarCpf()
{
    const QString cpf = MaskCpf->text();
    // Eight equal leading digits, zeros included, are refused without a message; the focus simply
    // returns.
    if (digitoRepetido(cpf, 8)) {
        MaskCpf->setFocus();
        return false;
    }
    if (cpf.isEmpty())
        return true;
    Connection& c = _dm().ConnecDm;
    bool negra = false;
    QString nome;
    // Both reads share one guard, so an error in either ends the check. The duplicate search is
    // skipped for a blacklisted number, which is refused anyway.
    if (!ui::comErroMostrado([&] {
            negra = naListaNegra(c, QStringLiteral("cpf"), cpf);
            if (!negra && modo_ == Modo::Novo)
                nome = clienteComCpf(c, cpf, true);
        }))
        return false;
    if (negra) {
        avisar(MaskCpf, QStringLiteral("CPF incluído na lista negra"), QLatin1Char('E'));
        return false;
    }
    if (modo_ == Modo::Novo && !nome.isEmpty()) {
        // Either answer ends in a refusal; yes first opens the search with this CPF so the
        // existing record can be found.
        if (perguntar(MaskCpf, QStringLiteral("Já existe este CPF. Cliente ou no conjuge: ") + nome +
                                   QStringLiteral(" Deseja fazer uma pesquisa no Sistema ")))
            clientes::abrirRegistro(this, cpf);
        MaskCpf->setFocus();
        return false;
    }
    if (!ValidaCPF(cpf)) {
        avisar(MaskCpf, QStringLiteral("CPF Errado !"), QLatin1Char('E'));
        return false;
    }
    // Only a changed number is searched for, since the stored one would find this same customer
    // and be reported as a duplicate.
    if (modo_ != Modo::Novo && cpf != cpfGuardado_) {
        if (!ui::comErroMostrado([&] { nome = clienteComCpf(c, cpf, false); }))
            return false;
        if (!nome.isEmpty()) {
            avisar(MaskCpf, QStringLiteral("CPF Já cadastrado! Cliente: ") + nome, QLatin1Char('I'));
            return false;
        }
    }
    return true;
}

// Follows the pattern of verificarCpf, with two differences: the test that one of the two
// documents is filled in is made here, and the blacklist is consulted only for a new customer.
bool T_FrmCadClientes::verificarCnpj()
{
    const QString cnpj = MaskCnpj->text();
    // Zeros need eleven in a row to be refused, other digits only eight: "11111111" at the start
    // fails, while eight zeros followed by other digits go on to the remaining checks.
    if (cnpj.startsWith(QStringLiteral("00000000000")) || digitoRepetido(cnpj, 8, QLatin1Char('1'))) {
        MaskCnpj->setFocus();
        return false;
    }
    const Parametros p = parametrosAtuais();
    // The document is mandatory only when the parameter row exists, has the column and holds "S";
    // a database without that column behaves as if it were optional.
    const bool obrigatorio = p.cf.existe() && p.cf.temColuna(QStringLiteral("cpfobrigatorio")) &&
                             p.cf.texto(QStringLiteral("cpfobrigatorio")) == QLatin1String("S");
    if (cnpj.isEmpty() && MaskCpf->text().isEmpty() && obrigatorio) {
        avisar(MaskCpf, QStringLiteral("CNPJ e/ou CPF são campos obrigatórios !"), QLatin1Char('I'));
        return false;
    }
    if (cnpj.isEmpty()) {
        // With no CNPJ there is nothing more to test, so the focus moves on to the state
        // registration.
        TxtIns->setFocus();
        return true;
    }
    Connection& c = _dm().ConnecDm;
    if (modo_ == Modo::Novo) {
        bool negra = false;
        QString nome;
        if (!ui::comErroMostrado([&] {
                negra = naListaNegra(c, QStringLiteral("cnpj"), cnpj);
                if (!negra)
                    nome = clienteComCnpj(c, cnpj);
            }))
            return false;
        if (negra) {
            avisar(MaskCnpj, QStringLiteral("CNPJ incluído na lista negra"), QLatin1Char('E'));
            return false;
        }
        if (!nome.isEmpty()) {
            const QString texto = QStringLiteral("Já existe este CNPJ. Cliente: ") + nome +
                                  QStringLiteral(" Deseja fazer uma pesquisa no sistema ?");
            if (perguntar(MaskCnpj, texto)) {
                avisar(nullptr, texto, QLatin1Char('I'));
                clientes::abrirRegistro(this, cnpj);
            }
            MaskCnpj->setFocus();
            return false;
        }
    }
    // Comes after the duplicate search, so for a new customer an existing record is reported
    // before wrong check digits are.
    if (!ValidaCNPJ(cnpj)) {
        avisar(MaskCnpj, QStringLiteral("CNPJ Errado !"), QLatin1Char('E'));
        return false;
    }
    // Compared with cnpjGuardado_ so that a stored customer is not reported as a duplicate of
    // itself.
    if (modo_ != Modo::Novo && cnpj != cnpjGuardado_) {
        QString nome;
        if (!ui::comErroMostrado([&] { nome = clienteComCnpj(c, cnpj); }))
            return false;
        if (!nome.isEmpty()) {
            avisar(MaskCnpj, QStringLiteral("CNPJ Já cadastrado! Empresa: ") + nome, QLatin1Char('I'));
            return false;
        }
    }
    return true;
}

bool T_FrmCadClientes::verificarGravacao()
{
    // The name's own check, again before anything is written: a customer without a name is never
    // stored, however the operator got past the field (a click on "Confirmar", a second one).
    if (TxtNome->text().trimmed().isEmpty()) {
        avisar(TxtNome, QStringLiteral("Nome não pode ser vazio !"), QLatin1Char('C'));
        return false;
    }
    // The sex may stay empty; if filled in, it must be exactly "F" or "M".
    const QString sexo = txtSexo->text();
    if (!sexo.isEmpty() && sexo != QLatin1String("F") && sexo != QLatin1String("M")) {
        avisar(txtSexo, QStringLiteral("Informe o SEXO do cliente (F) para Feminino ou (M) para Masculino !"),
               QLatin1Char('C'));
        txtSexo->selectAll();
        return false;
    }
    // Repeats the test of verificarCnpj, because a save can be requested without the CNPJ box ever
    // having been entered.
    const Parametros p = parametrosAtuais();
    const bool obrigatorio = p.cf.existe() && p.cf.temColuna(QStringLiteral("cpfobrigatorio")) &&
                             p.cf.texto(QStringLiteral("cpfobrigatorio")) == QLatin1String("S");
    if (MaskCpf->text().isEmpty() && MaskCnpj->text().isEmpty() && obrigatorio) {
        avisar(MaskCpf, QStringLiteral("CNPJ e ou CPF são campos obrigatórios !"), QLatin1Char('C'));
        return false;
    }
    if (ComboSit->currentText().isEmpty()) {
        avisar(ComboSit, QStringLiteral("Escolha uma situação para o cliente !"), QLatin1Char('C'));
        return false;
    }
    const QString ie = TxtIns->text();
    if (!ie.isEmpty() && !ValidaIE(ie, TxtEstado->currentText().left(2), true)) {
        // The page is changed before the question so that TxtIns is visible when the focus returns
        // to it. A yes lets the save go on with the number as typed.
        PageControl1->setCurrentIndex(0);
        if (!perguntar(TxtIns, QStringLiteral("Inscrição Estadual inválida. Prosseguir sem validar a inscrição "
                                              "estadual ?"))) {
            TxtIns->setFocus();
            return false;
        }
    }
    return true;
}

// Converts the text of one box into the type its column takes. It does not refuse anything:
// unusable input turns into a neutral value, so checks belong before this point.
QVariant T_FrmCadClientes::valorDe(const Campo& c) const
{
    const QString t = textoDoCampo(c.w);
    switch (c.tipo) {
    case Tipo::Texto:
        return t;
    case Tipo::Maiusculo:
        return t.toUpper();
    case Tipo::Digitos:
        return SomenteDigitos(t);
    case Tipo::Data: {
        // A blank or impossible date is stored as dataZero() and not as an invalid QDate.
        const QDate d = dataDe(t);
        return d.isValid() ? d : dataZero();
    }
    case Tipo::Valor:
        // The cast is unchecked, so a field declared as Tipo::Valor must be a QLineEdit.
        return QVariant::fromValue(valorDoCampo(static_cast<QLineEdit*>(c.w)));
    case Tipo::Inteiro:
        // Text that is not a whole number gives 0.
        return t.trimmed().toInt();
    case Tipo::Combo:
    case Tipo::Memo:
        return t;
    }
    return t;
}

// Builds the column and value pairs for both saves: first every entry of campos_ through valorDe,
// then the columns that need cutting or a special rule. That order is required, as the later
// values replace the general ones. For the charging days a "0" is put in front, so an empty box
// gives 0 and "15" gives 15.
std::vector<std::pair<QString, QVariant>> T_FrmCadClientes::valores(bool insercao) const
{
    std::vector<std::pair<QString, QVariant>> v;
    for (const Campo& c : campos_)
        v.push_back({QLatin1String(c.coluna), valorDe(c)});
    // Replaces the value when the column is already in the list and appends it otherwise, so a
    // column also present in campos_ does not appear twice in the statement.
    auto set = [&](const QString& coluna, const QVariant& valor) {
        for (auto& [c, x] : v)
            if (c == coluna) {
                x = valor;
                return;
            }
        v.push_back({coluna, valor});
    };
    set(QStringLiteral("email"), Txtemail->text().toLower());
    set(QStringLiteral("site"), txtSite->text().toLower());
    set(QStringLiteral("estado"), TxtEstado->currentText().left(2));
    set(QStringLiteral("sexo"), txtSexo->text().left(1));
    set(QStringLiteral("pai"), TxtPai->text().toUpper().left(40));
    set(QStringLiteral("mae"), TxtMae->text().toUpper().left(40));
    set(QStringLiteral("cidadetrab"), TxtTraCid->text().toUpper().left(30));
    // Undoes the layout made by recarregarLista: from "S Bloqueado" come the flag "S" and,
    // starting at position 2, the situation "Bloqueado".
    const QString sit = ComboSit->currentText();
    set(QStringLiteral("situacao"), sit.mid(2, 17));
    set(QStringLiteral("restritiva"), sit.left(1));
    set(QStringLiteral("datacobranca"),
        insercao ? glb_data : QVariant(dataDe(txtate->text()).isValid() ? dataDe(txtate->text()) : dataZero()));
    set(QStringLiteral("cobrarnovencimento"), TxtSempre->currentText().left(1));
    set(QStringLiteral("ndiascobranca"), (QStringLiteral("0") + TxtDias->text()).toInt());
    // The area box keeps the area's code; it goes to codarea and to area, which the route screen keeps.
    const QString area = txtarea->currentText().left(4).trimmed();
    set(QStringLiteral("codarea"), area);
    // Only a change writes this second column; an insert sends codarea alone.
    if (!insercao)
        set(QStringLiteral("area"), area);
    set(QStringLiteral("percentualsalario"),
        QVariant::fromValue(Currency::parse(txtpercsalario->text()).value_or(Currency())));
    set(QStringLiteral("vendedor"), txtvendedor->currentText().left(3).trimmed());
    set(QStringLiteral("atualizarpelosalario"), cboat->currentText().left(1));
    set(QStringLiteral("tempotrabalho"), cbotempotrabalho->currentText().left(2).trimmed().toInt());
    set(QStringLiteral("cfopnfe"), cboCFOP->currentText().left(5));
    set(QStringLiteral("csticms"), cstICMS->currentText().left(2));
    set(QStringLiteral("icms"), QVariant::fromValue(Currency::parse(cboIcms->currentText()).value_or(Currency())));
    set(QStringLiteral("referencias"), txtReferencia->toPlainText().left(400));
    return v;
}

namespace {
// The caller appends the error's own text, which the two line breaks set apart from this heading.
QString cabecalhoErroFoto(bool acrescentando)
{
    return (acrescentando ? QStringLiteral("Ligue para o Suporte e informe o erro abaixo!!!")
                          : QStringLiteral("Ligue para o Suporte e informe o erro abaixo !!")) +
           QStringLiteral("\n\n");
}
} // namespace

// Runs after the customer itself is stored. Errors are shown here and not passed on, so a photo
// that fails does not undo or hide the successful save. An empty path means no new picture was
// chosen.
void T_FrmCadClientes::gravarFoto(qint64 codigo, bool alteracao)
{
    if (caminhoImg.isEmpty())
        return;
    // A change that appends the customer's first photo says so with its own message.
    bool acrescentando = false;
    try {
        // Inside the try because it reads the database. If that read fails, the flag stays false
        // and the general heading is used.
        acrescentando = alteracao && !clientes::temUmaFoto(_dm().ConnecDm, codigo);
        QFile f(caminhoImg);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("não foi possível ler " + caminhoImg).toStdString());
        // The picture is decoded and encoded again, so what is stored is JPEG data whatever the
        // file's extension said, and a file that is no image is stopped here.
        QImage img;
        if (!img.loadFromData(f.readAll()))
            throw std::runtime_error(("imagem inválida: " + caminhoImg).toStdString());
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG");
        clientes::gravarFoto(_dm().ConnecDm, glb_filial, codigo, jpeg);
    } catch (const DbError& e) {
        // Handlers are tried in order, so the one for database errors, which has its own wording
        // for the operator, has to stand before the general one.
        T_frmMensagens::Mensagem(cabecalhoErroFoto(acrescentando) + db::textoAoOperador(e), QLatin1Char('E'), {mbOk});
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(cabecalhoErroFoto(acrescentando) + QString::fromUtf8(e.what()), QLatin1Char('E'),
                                 {mbOk});
    }
    // Cleared after a failure too, so the same picture is not written again with the next customer
    // entered on this form.
    caminhoImg.clear();
}

// Checks, inserts, then stores the photo, in that order, because the photo needs the code that the
// insert returns. If the insert fails, the form stays open with its data.
void T_FrmCadClientes::BitConfirmarClick()
{
    if (!verificarGravacao())
        return;
    qint64 codigo = 0;
    if (!ui::comErroMostrado([&] { codigo = inserirCliente(_dm().ConnecDm, sessaoAtual(), valores(true)); }))
        return;
    gravarFoto(codigo, false);
    T_frmMensagens::Mensagem(QStringLiteral("Cliente Cadastrado com sucesso!"), QLatin1Char('I'), {mbOk});
    // No closes the form as accepted; yes keeps it open and limparParaOutro prepares it for the
    // next customer.
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja cadastrar outro cliente ?"), QLatin1Char('Q'),
                                  {mbSim, mbNao})) {
        accept();
        return;
    }
    limparParaOutro();
}

// Unlike the insert, this uses the code already held in codcli and closes the form after a
// successful save.
void T_FrmCadClientes::BitAlterarClick()
{
    if (!verificarGravacao())
        return;
    if (TxtDias->text().isEmpty())
        TxtDias->setText(QStringLiteral("0"));
    // Hidden before the write starts, so a second click cannot send the same change again.
    BitAlterar->hide();
    try {
        alterarCliente(_dm().ConnecDm, sessaoAtual(), codcli, valores(false));
    } catch (const ClienteInexistente& e) {
        // The customer is no longer in the table. The form stays open, and the photo step below is
        // not reached.
        T_frmMensagens::Mensagem(QString::fromUtf8(e.what()), QLatin1Char('E'), {mbOk});
        return;
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
        return;
    }
    // Reached only when the change was stored; true lets gravarFoto find out whether this is the
    // customer's first photo.
    gravarFoto(codcli, true);
    PageControl1->setCurrentIndex(0);
    accept();
}

void T_FrmCadClientes::btCarregaImgClick()
{
    const QString arquivo =
        ui::escolherArquivo(this, QStringLiteral("Selecione uma imagem"),
                            QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    if (arquivo.isEmpty())
        return;
    const QFileInfo info(arquivo);
    // The copy is made beside the original, "foto.jpg" giving "bkp_foto.jpg", and has to come
    // before ReduzirImagem, which receives the path of the chosen file itself. A failed copy is
    // reported and the loading goes on.
    if (!CopiarArquivo(arquivo, info.absolutePath() + QStringLiteral("/bkp_") + info.fileName()))
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar criar uma cópia da imagem"), QLatin1Char(' '), {mbOk});
    ReduzirImagem(arquivo, 420);
    // Loaded after the reduction, so the preview shows the same file that gravarFoto will read
    // later.
    QPixmap px(arquivo);
    imgFoto->setPixmap(px.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Only the path is remembered; the database is not touched until one of the save buttons calls
    // gravarFoto. Picking another file before that simply replaces it.
    caminhoImg = QString(arquivo).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void T_FrmCadClientes::MostrarFoto()
{
    QByteArray foto;
    // If the read fails, the picture on screen is left as it was; an empty or undecodable photo
    // clears it.
    if (!ui::comErroMostrado([&] { foto = lerFoto(_dm().ConnecDm, codcli); }))
        return;
    QPixmap px;
    // JPEG is tried first, as gravarFoto writes it; the second attempt lets Qt recognise the
    // format from the data, for photos stored in another one.
    if (foto.isEmpty() || !(px.loadFromData(foto, "JPEG") || px.loadFromData(foto))) {
        imgFoto->clear();
        return;
    }
    imgFoto->setPixmap(px.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
