-- Banks, cheques and cards: the company's bank accounts and their movements, and the cheque and card
-- receivables the cash desk and the receipts recorded, until they are deposited, passed on or returned.
-- The four tables were created, with the columns read so far, by the till closing (contasbanco,
-- movcontasbanco) and by the sale recording (cheques, movcartoes); this file completes them.

DELIMITER $$

-- A CORRENTE and a POUPANÇA account may share a number, so the account register is keyed by a
-- generated id_conta and the number only indexed. Databases made before are brought up to date.
CREATE OR REPLACE PROCEDURE ChavearContasBanco()
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                  WHERE table_schema = DATABASE() AND table_name = 'contasbanco' AND column_name = 'id_conta') THEN
    ALTER TABLE contasbanco
      DROP PRIMARY KEY,
      ADD COLUMN id_conta INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST,
      ADD KEY ix_contasbanco_conta (conta);
  END IF;
END$$

DELIMITER ;

CALL ChavearContasBanco();

ALTER TABLE contasbanco
  ADD COLUMN IF NOT EXISTS banco VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigobanco INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS agencia VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS limite DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  -- The company group (filiais.grupo), as wide as the branches' own column.
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocedente VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS convenio VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrebemvariacaocarteira VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrebeminicionumero VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrebemfimnumero VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobrebemproximonumero INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cobrebemlayoutboleto VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS gerarremessa CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS percentualmulta DECIMAL(6,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualjuros DECIMAL(6,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS jurosdeumdia DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diasdesconto INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualdesconto DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diasdesconto2 INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualdesconto2 DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS especie VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS aceite CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS valorabatimento DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS diasparaprotesto INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultremessa INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS layoutremessa VARCHAR(20) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_contasbanco_grupo (grupo);

-- One row per credit or debit; a balance is always summed from them. Rows are only inserted and
-- deleted. grupo is written by the manual entries.
ALTER TABLE movcontasbanco
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(15) NOT NULL DEFAULT '',
  MODIFY COLUMN historico VARCHAR(100) NOT NULL DEFAULT '',
  MODIFY COLUMN operador VARCHAR(30) NOT NULL DEFAULT '',
  MODIFY COLUMN cheque DECIMAL(20,0) NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS ix_movcontasbanco_interpolador (interpolador);

-- Cheques received: marks per workstation (marcado, ip), the flags of their life (depositado,
-- repassado, semfundo) and what the deposit, pass-on, return, extension and discount write.
ALTER TABLE cheques
  CHANGE COLUMN IF EXISTS inc id BIGINT NOT NULL AUTO_INCREMENT,
  MODIFY COLUMN cheque VARCHAR(10) NOT NULL DEFAULT '',
  MODIFY COLUMN nomecheque VARCHAR(50) NOT NULL DEFAULT '',
  MODIFY COLUMN cpfcheque VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vencimentooriginal DATE NULL,
  ADD COLUMN IF NOT EXISTS dataprorrogacao DATE NULL,
  ADD COLUMN IF NOT EXISTS operadorprorrogacao VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS depositado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS repassado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS semfundo CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS datarepasse DATE NULL,
  ADD COLUMN IF NOT EXISTS destinatario VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS contabancaria VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datadevolvido DATE NULL,
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS operador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS interpoladorant VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datatroca DATE NULL,
  ADD COLUMN IF NOT EXISTS taxadesconto DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valordesconto DECIMAL(10,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS historico VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datadesconto DATE NULL,
  ADD COLUMN IF NOT EXISTS comissaopaga CHAR(1) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_cheques_receber (codigofilial, depositado, repassado, vencimento),
  ADD KEY IF NOT EXISTS ix_cheques_marcas (ip, marcado),
  ADD KEY IF NOT EXISTS ix_cheques_marcados (marcado, codigofilial),
  ADD KEY IF NOT EXISTS ix_cheques_cliente (codigocliente, vencimento),
  ADD KEY IF NOT EXISTS ix_cheques_interpolador (interpolador);

-- Card, voucher, financing-agent and finance-company receivables, open ("N") until the administrator
-- pays; marks per workstation as the cheques'.
ALTER TABLE movcartoes
  CHANGE COLUMN IF EXISTS inc id BIGINT NOT NULL AUTO_INCREMENT,
  ADD COLUMN IF NOT EXISTS historico VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS taxadesconto DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS autorizacao VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS comissaopaga CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS depositado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS datadeposito DATE NULL,
  ADD COLUMN IF NOT EXISTS interpolador VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD KEY IF NOT EXISTS ix_movcartoes_receber (codigofilial, depositado, vencimento),
  ADD KEY IF NOT EXISTS ix_movcartoes_marcas (ip, marcado),
  ADD KEY IF NOT EXISTS ix_movcartoes_marcados (marcado, codigofilial),
  ADD KEY IF NOT EXISTS ix_movcartoes_numero (numero),
  ADD KEY IF NOT EXISTS ix_movcartoes_interpolador (interpolador);

-- A debit generation in progress names its customer; the boleto issue refuses to run meanwhile.
ALTER TABLE processo
  ADD COLUMN IF NOT EXISTS cliente VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0;

-- Batches: one row per posting that closes a set of receivables at once (a deposit, a pass-on, a
-- returned cheque, a card settlement by a product return), with its total and its batch key. Rows are
-- only inserted; a reversal of a batch writes a counter-row of minus the batch's value whose estornado
-- holds the reversed key, unique, so a batch is reversed once.
CREATE TABLE IF NOT EXISTS dbcheques (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  id VARCHAR(15) NOT NULL DEFAULT '',
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  historico VARCHAR(20) NOT NULL DEFAULT '',
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '',
  datadeposito DATE NULL,
  despesas DECIMAL(12,2) NOT NULL DEFAULT 0,
  estornado VARCHAR(8) NULL,
  UNIQUE KEY uq_dbcheques_estornado (estornado),
  KEY ix_dbcheques_interpolador (interpolador),
  KEY ix_dbcheques_data (codigofilial, data),
  KEY ix_dbcheques_operador (operador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS dbcartoes (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  id VARCHAR(15) NOT NULL DEFAULT '',
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  interpolador VARCHAR(8) NOT NULL DEFAULT '',
  contabancaria VARCHAR(20) NOT NULL DEFAULT '',
  historico VARCHAR(20) NOT NULL DEFAULT '',
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '',
  datadeposito DATE NULL,
  despesas DECIMAL(12,2) NOT NULL DEFAULT 0,
  estornado VARCHAR(8) NULL,
  UNIQUE KEY uq_dbcartoes_estornado (estornado),
  KEY ix_dbcartoes_interpolador (interpolador),
  KEY ix_dbcartoes_data (codigofilial, data),
  KEY ix_dbcartoes_operador (operador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The statement reads the owner's index on account, date and amounts; this older copy of its first
-- two columns is dropped.
ALTER TABLE movcontasbanco DROP KEY IF EXISTS ix_movcontasbanco_extrato;
