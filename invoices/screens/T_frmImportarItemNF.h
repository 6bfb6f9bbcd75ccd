#pragma once
// "Importação para Nota Fiscal": fills the items of the invoice being typed from a stock movement the
// system holds. The entry side (`tipo` "E") imports a posted goods receipt, a finished customer return
// or a transfer received; the exit side ("S") a return of goods to a supplier, a transfer sent or a
// closed loss note. Each "&Confirmar" imports one movement (notas::importar*), sets the invoice's type
// (locked) and, for a customer return, its return number and situation, and closes the window. The
// look-ups on leaving a number field only inform: the operator may still confirm.
//
//   T_frmImportarItemNF f(&nota);
//   f.tipo = "E";
//   f.showModal();

#include "platform/ui/Form.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class T_frmNotaFiscal;

class T_frmImportarItemNF : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmImportarItemNF(T_frmNotaFiscal* nota, QWidget* parent = nullptr);

    QString tipo = QStringLiteral("E"); // "E" entry items, "S" exit items; set before showing
    QString mensagem;
    QString CFOPPerdas;

    QGroupBox* rdEntrada;
    QRadioButton* rdEntradas;
    QRadioButton* rdDevolucoesCliente;
    QRadioButton* rdTransfEntradas;
    QGroupBox* rdSaida;
    QRadioButton* rdDevolucoesFornecedor;
    QRadioButton* rdTransfSaidas;
    QRadioButton* rdPerdas;

    QGroupBox* pnlEntrada;
    QLineEdit* txtnumero;
    QLabel* lblFor;
    QPushButton* btVer;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    QGroupBox* pnlDev;
    QLineEdit* txtNumeroDevolucao;
    QPushButton* btConfirmaDev;
    QPushButton* btCancelaDev;

    QGroupBox* pnlTransf;
    QLineEdit* txttransf;
    QPushButton* btVerTransf;
    QPushButton* btConfirmaTransf;
    QPushButton* btCancelaTrnasf;

    QGroupBox* pnlDevFor;
    QLineEdit* txtDevNumero;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;

    QGroupBox* pnlPerda;
    QLineEdit* txtPerdaNumero;
    QPushButton* BitBtn4;
    QPushButton* BitBtn3;

    QPushButton* btSair;

    void FormShow();
    void rdEntradaClick(int item);
    void rdSaidaClick(int item);
    void txtnumeroExit();
    void txtDevNumeroExit();
    void txtPerdaNumeroExit();
    void txttransfExit();
    void btConfirmarClick();
    void btConfirmaDevClick();
    void btConfirmaTransfClick();
    void BitBtn2Click();
    void BitBtn4Click();
    void btVerClick();
    void btVerTransfClick();

    void done(int r) override;

protected:
    void primeiraExibicao() override;

private:
    void mostrarPainel(QGroupBox* painel);
    void aviso(const QString& texto, QChar tipo = u'I');
    // A look-up on leaving a number field runs unless the focus went to one of these controls.
    void aoSair(QLineEdit* campo, std::initializer_list<QWidget*> semConsulta, void (T_frmImportarItemNF::*consulta)());
    void falhaConsulta(const QString& texto, QLineEdit* campo, QChar tipo = u'I');
    void marcarTipo();
    T_frmNotaFiscal* nota_;
    bool fechando_ = false;
};
