#pragma once
// The NF-e queue monitor ("Emitir Nota Fiscal Eletrônica"): the queue rows with their state icons,
// the searches, the marks, the hand-back of a row to the emitter, the DANFE and the preview through
// the emitter's programs, and a refresh every 30 seconds through the program's clock.

#include "invoices/MonitorNFe.h"
#include "platform/ui/Form.h"

#include <QDate>

class DataSetModel;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

class T_frmEmissorNFeZK : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmEmissorNFeZK(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* btnImprimirDanfe;
    QPushButton* btnAtualizar;
    QPushButton* BitBtn3;
    QPushButton* BitBtn5;
    QPushButton* btnPrevisualizarNFE;
    QPushButton* BitBtn4;
    QGroupBox* rgTipoPesq;
    QRadioButton* rbTipo[5];
    QGroupBox* grpPesqEmi;
    QDateEdit* dtInicio;
    QDateEdit* dtFim;
    QPushButton* Button2;
    QGroupBox* grpPesqDest;
    QLineEdit* txtDestinatario;
    QPushButton* Button1;
    QGroupBox* grpPesqNumero;
    QLineEdit* txtPesqNumero;
    QLineEdit* txtPesqSerie;
    QPushButton* Button3;
    QGroupBox* grpPesqChave;
    QLineEdit* txtPesqChave;
    QPushButton* Button4;
    QComboBox* cboCodigoFilial;
    QLabel* pnlAguarde;
    QTimer* Timer1;

    // The operator's branch access ("Todas" or a branch code), read at creation.
    QString filialAcesso = QStringLiteral("Todas");
    // The statement the list runs now, kept for every refresh.
    notas::ConsultaMonitor consultaAtual;
    const DataSet& lista() const;

    void FormShow();
    void Timer1Timer();
    void BitBtn1Click(); // the refresh button
    void BitBtn3Click();
    void BitBtn5Click();
    void btnImprimirDanfeClick();
    void btnPrevisualizarNFEClick();
    void F2MarcarDesmarcar1Click();
    void rgTipoPesqClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void cboCodigoFilialEnter();

protected:
    void primeiraExibicao() override;
    bool enterPressed(QWidget* focused) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abrirLista(const notas::ConsultaMonitor& q);
    notas::FiltroFilial filtroFilial() const;
    int tipoPesquisa() const;
    int linhaAtual() const;
    DataSetModel* modelo_;
    bool construida_ = false;
};
