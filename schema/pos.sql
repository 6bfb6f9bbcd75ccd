-- Work rows of the sale in progress at each cash desk, the per-workstation state of its open coupon,
-- and the sale kits (standard sales) the cash desk sells in one go.

-- The key starts with the workstation: every statement by workstation reads and locks only that
-- workstation's rows, so desks selling at once never wait on each other here. The counter stays unique.
CREATE TABLE IF NOT EXISTS vendas (
  inc BIGINT NOT NULL AUTO_INCREMENT,
  id VARCHAR(15) NOT NULL DEFAULT '',
  nrcontrole INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  data DATE NULL,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,5) NOT NULL DEFAULT 0,
  preco DECIMAL(14,5) NOT NULL DEFAULT 0,
  precooriginal DECIMAL(12,2) NOT NULL DEFAULT 0,
  descontoperc DECIMAL(8,2) NOT NULL DEFAULT 0,
  descontovalor DECIMAL(12,2) NOT NULL DEFAULT 0,
  total DECIMAL(12,2) NOT NULL DEFAULT 0,
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  vendedor VARCHAR(3) NOT NULL DEFAULT '000',
  codigofiscal VARCHAR(3) NOT NULL DEFAULT '',
  codigobarras VARCHAR(20) NOT NULL DEFAULT '',
  unidade VARCHAR(3) NOT NULL DEFAULT '',
  icms INT NOT NULL DEFAULT 0,
  percentualRedBaseCalcICMS DECIMAL(7,2) NOT NULL DEFAULT 0,
  tributacao VARCHAR(3) NOT NULL DEFAULT '',
  cancelado VARCHAR(1) NOT NULL DEFAULT 'N',
  documento INT NOT NULL DEFAULT 0,
  codigocliente INT NOT NULL DEFAULT 0,
  ratdesc DECIMAL(12,4) NOT NULL DEFAULT 0,
  rateioencargos DECIMAL(10,4) NOT NULL DEFAULT 0,
  comissao VARCHAR(1) NOT NULL DEFAULT '',
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  situacao VARCHAR(15) NOT NULL DEFAULT '',
  customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  customedioanterior DECIMAL(12,5) NOT NULL DEFAULT 0,
  quantidadeanterior DECIMAL(16,5) NOT NULL DEFAULT 0,
  quantidadeatualizada DECIMAL(16,5) NOT NULL DEFAULT 0,
  ecfnumero VARCHAR(3) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  fabricante VARCHAR(30) NOT NULL DEFAULT '',
  secao VARCHAR(20) NOT NULL DEFAULT '',
  classe VARCHAR(4) NOT NULL DEFAULT '',
  tipo VARCHAR(15) NOT NULL DEFAULT '',
  despesasacessorias DECIMAL(7,2) NOT NULL DEFAULT 0,
  pis DECIMAL(7,3) NOT NULL DEFAULT 0,
  cofins DECIMAL(7,3) NOT NULL DEFAULT 0,
  modelodocfiscal VARCHAR(2) NOT NULL DEFAULT '',
  embalagem INT NOT NULL DEFAULT 1,
  grade VARCHAR(20) NOT NULL DEFAULT '',
  lote VARCHAR(15) NOT NULL DEFAULT '',
  aentregar VARCHAR(1) NOT NULL DEFAULT 'N',
  romaneio VARCHAR(1) NOT NULL DEFAULT 'N',
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  icmsst DECIMAL(7,2) NOT NULL DEFAULT 0,
  percentualRedBaseCalcICMSST DECIMAL(7,2) NOT NULL DEFAULT 0,
  mvast DECIMAL(7,3) NOT NULL DEFAULT 0,
  cstpis VARCHAR(2) NOT NULL DEFAULT '',
  cstcofins VARCHAR(2) NOT NULL DEFAULT '',
  cstipi VARCHAR(2) NOT NULL DEFAULT '',
  ipi INT NOT NULL DEFAULT 0,
  aliquotaIPI DECIMAL(7,2) NOT NULL DEFAULT 0,
  qUnidIPI DECIMAL(9,2) NOT NULL DEFAULT 0,
  vUnidIPI DECIMAL(9,2) NOT NULL DEFAULT 0,
  ratfrete DECIMAL(12,4) NOT NULL DEFAULT 0,
  ratseguro DECIMAL(12,4) NOT NULL DEFAULT 0,
  ratdespesas DECIMAL(12,4) NOT NULL DEFAULT 0,
  modalidadeDetBaseCalcICMS VARCHAR(100) NOT NULL DEFAULT '',
  modalidadeDetBaseCalcICMSst VARCHAR(100) NOT NULL DEFAULT '',
  NotaFiscal VARCHAR(15) NOT NULL DEFAULT '',
  serieNF VARCHAR(3) NOT NULL DEFAULT '',
  subserienf VARCHAR(3) NOT NULL DEFAULT '',
  numerodevolucao INT NOT NULL DEFAULT 0,
  acrescimototalitem DECIMAL(10,2) NOT NULL DEFAULT 0,
  ecffabricacao VARCHAR(20) NOT NULL DEFAULT '',
  coo VARCHAR(6) NOT NULL DEFAULT '',
  ccf VARCHAR(6) NOT NULL DEFAULT '',
  eaddados VARCHAR(33) NOT NULL DEFAULT '',
  pcredsn DECIMAL(9,2) NOT NULL DEFAULT 0,
  ncm VARCHAR(8) NOT NULL DEFAULT '',
  nbm VARCHAR(10) NOT NULL DEFAULT '',
  ncmespecie VARCHAR(2) NOT NULL DEFAULT '',
  origem VARCHAR(1) NOT NULL DEFAULT '',
  datafabricacao DATE NULL,
  vencimento DATE NULL,
  vencimentoproduto DATE NULL,
  PRIMARY KEY (id, inc),
  UNIQUE KEY ux_vendas_inc (inc),
  KEY ix_vendas_id (id, nrcontrole)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- Gives a work table of the workstations a primary key that starts with the workstation column,
-- keeping its counter unique; a table already keyed so is left as it is. Databases made before the
-- work tables were keyed by workstation are brought up to date by it.
CREATE OR REPLACE PROCEDURE ChavearPorEstacao(IN pTabela VARCHAR(64), IN pEstacao VARCHAR(64))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.statistics
                  WHERE table_schema = DATABASE() AND table_name = pTabela AND index_name = 'PRIMARY'
                    AND seq_in_index = 1 AND column_name = pEstacao) THEN
    SET @chavear = CONCAT('ALTER TABLE `', pTabela, '` DROP PRIMARY KEY, ADD PRIMARY KEY (`', pEstacao,
                          '`, inc), ADD UNIQUE KEY ux_', pTabela, '_inc (inc)');
    PREPARE chavear FROM @chavear;
    EXECUTE chavear;
    DEALLOCATE PREPARE chavear;
  END IF;
END$$

DELIMITER ;

CALL ChavearPorEstacao('vendas', 'id');

-- The open coupon of each workstation: whether it is open on the printer and the number its next item
-- takes. The number only goes up while the coupon lasts, so it always matches the printer's own item
-- number, even after items were cancelled.
-- The row is also the workstation's claim while it records a sale (locked by the recording), and it
-- holds the key of the sale in progress, made when the coupon opens: the recording stores it with the
-- document, so that a recording whose outcome was lost with the connection is found, never repeated.
CREATE TABLE IF NOT EXISTS vendascupom (
  id VARCHAR(15) NOT NULL PRIMARY KEY,
  cupomaberto CHAR(1) NOT NULL DEFAULT 'N',
  proximoitem INT NOT NULL DEFAULT 1,
  chavevenda CHAR(36) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
ALTER TABLE vendascupom ADD COLUMN IF NOT EXISTS chavevenda CHAR(36) NULL;
-- The items the desk registered under the sale's key (the recording refuses a sale that has fewer work
-- rows than that), and the key of the sale last recorded from the workstation, until the next one
-- starts (a payment screen reopened after a lost reply finds that sale recorded).
ALTER TABLE vendascupom ADD COLUMN IF NOT EXISTS itens INT NOT NULL DEFAULT 0;
ALTER TABLE vendascupom ADD COLUMN IF NOT EXISTS chavegravada CHAR(36) NULL;

-- What the printer took on each workstation's open coupon, written the moment it took it: the discount
-- of the coupon's subtotal (forma 'DS') and each payment (forma the payment field's code: 'DH', 'CR',
-- 'TI', 'CH', 'CA', 'DV'; descricao the printer's name for it; referencia the number of the return a
-- 'DV' payment uses). A payment on the coupon cannot be taken
-- back: a payment screen opened again on that coupon (after the program ended, or after Esc) records
-- the sale with these payments. The coupon is named by its number (coo); the rows go when the sale ends.
CREATE TABLE IF NOT EXISTS pagamentoscupom (
  seq INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id VARCHAR(15) NOT NULL,
  coo VARCHAR(10) NOT NULL,
  forma CHAR(2) NOT NULL,
  descricao VARCHAR(20) NOT NULL DEFAULT '',
  valor DECIMAL(15,4) NOT NULL DEFAULT 0,
  referencia VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_pagamentoscupom_id (id, coo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS contvendapadronizada (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  desconto DECIMAL(8,2) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS vendapadronizada (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero INT NOT NULL DEFAULT 0,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  descontoitem DECIMAL(7,2) NOT NULL DEFAULT 0,
  UNIQUE KEY ux_vendapadronizada (numero, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
