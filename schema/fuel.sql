-- Fuel station: the fuellings read from the pump controller, the nozzles and tanks, and the LMC
-- fuel book (its day rows and their lines).

CREATE TABLE IF NOT EXISTS abastecimento (
  id INT NOT NULL AUTO_INCREMENT,
  value TINYINT NOT NULL DEFAULT 0,
  totaldinheiro DECIMAL(12,2) NOT NULL DEFAULT 0,
  -- The pump measures to the thousandth of a litre.
  totallitros DECIMAL(12,3) NOT NULL DEFAULT 0,
  pu DECIMAL(12,3) NOT NULL DEFAULT 0,
  tempo VARCHAR(10) NOT NULL DEFAULT '',
  canal VARCHAR(2) NOT NULL DEFAULT '',
  data DATE NULL,
  hora VARCHAR(10) NOT NULL DEFAULT '',
  registro INT NOT NULL DEFAULT 0,
  stfull VARCHAR(55) NOT NULL DEFAULT ' ',
  encerrante DECIMAL(15,3) NOT NULL DEFAULT 0,
  integridade TINYINT NOT NULL DEFAULT 0,
  checksum TINYINT NOT NULL DEFAULT 0,
  documento INT NOT NULL DEFAULT 0,
  finalizado CHAR(1) NOT NULL DEFAULT 'N',
  finalizadopor VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  selecionado CHAR(1) NOT NULL DEFAULT 'N',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  itemindex VARCHAR(3) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  -- A fuelling read twice (a poll repeated after a failure) is one row.
  UNIQUE KEY abastecimento_leitura (codigofilial, canal, registro, data, hora),
  KEY abastecimento_aberto (finalizado, selecionado),
  KEY abastecimento_estacao (ip, selecionado, finalizado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS tanque (
  id INT NOT NULL AUTO_INCREMENT,
  codigoproduto VARCHAR(20) NOT NULL DEFAULT '',
  capacidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS bico (
  inc INT NOT NULL AUTO_INCREMENT,
  -- One nozzle per channel: the controller reports a fuelling by its channel only.
  canal VARCHAR(2) NOT NULL,
  indiceautomacao INT NOT NULL,
  ordem INT NOT NULL DEFAULT 0,
  codigoproduto VARCHAR(20) NOT NULL DEFAULT '',
  precovenda DECIMAL(12,3) NOT NULL DEFAULT 0,
  legenda VARCHAR(30) NOT NULL DEFAULT '',
  tanque INT NOT NULL DEFAULT 0,
  PRIMARY KEY (inc),
  UNIQUE KEY bico_canal (canal),
  UNIQUE KEY bico_indice (indiceautomacao),
  KEY bico_tanque (tanque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per fuel and day of the LMC book.
CREATE TABLE IF NOT EXISTS lmccontrole (
  id INT NOT NULL AUTO_INCREMENT,
  codigoproduto VARCHAR(13) NOT NULL DEFAULT '',
  data DATE NOT NULL,
  estoqueabertura DECIMAL(15,4) NULL,
  totalrecebido DECIMAL(15,4) NULL,
  volumedisponivel DECIMAL(15,4) NULL,
  vendasdia DECIMAL(15,4) NULL,
  estoqueescritural DECIMAL(15,4) NULL,
  estoquefechamento DECIMAL(15,4) NULL,
  perdassobras DECIMAL(15,4) NULL,
  fechamentofisico DECIMAL(15,4) NULL,
  valorvendas DECIMAL(15,4) NULL,
  precobomba DECIMAL(15,4) NULL,
  restricoes TEXT NULL,
  acumuladomes DECIMAL(15,4) NULL,
  dnc TEXT NULL,
  orgaosfiscais TEXT NULL,
  finalizado CHAR(1) NOT NULL DEFAULT 'N',
  folha INT NULL,
  livro INT NULL,
  PRIMARY KEY (id),
  UNIQUE KEY lmccontrole_dia (codigoproduto, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The days of a period are read by date for the book and the list's filter.
ALTER TABLE lmccontrole ADD INDEX IF NOT EXISTS lmccontrole_data (data);

-- The LMC day's lines: the tanks' measurements (items 3 and 7), the deliveries received (item 4) and
-- the nozzles' totaliser readings (item 5). Volumes are exact decimals of four places.
CREATE TABLE IF NOT EXISTS lmctanque (
  idlinha INT NOT NULL AUTO_INCREMENT,
  lmcid INT NOT NULL,
  lmccodigoproduto VARCHAR(13) NOT NULL DEFAULT '',
  tanque INT NOT NULL DEFAULT 0,
  abertura DECIMAL(15,4) NOT NULL DEFAULT 0,
  fechamentofisico DECIMAL(15,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (idlinha),
  KEY lmctanque_dia (lmcid, lmccodigoproduto, tanque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS lmcrecebido (
  idlinha INT NOT NULL AUTO_INCREMENT,
  lmcid INT NOT NULL,
  lmccodigoproduto VARCHAR(13) NOT NULL DEFAULT '',
  notafiscal VARCHAR(15) NOT NULL DEFAULT '',
  data DATE NULL,
  tanque INT NOT NULL DEFAULT 0,
  volumerecebido DECIMAL(15,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (idlinha),
  KEY lmcrecebido_dia (lmcid, lmccodigoproduto)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS lmcvendas (
  idlinha INT NOT NULL AUTO_INCREMENT,
  lmcid INT NOT NULL,
  lmccodigoproduto VARCHAR(13) NOT NULL DEFAULT '',
  tanque INT NOT NULL DEFAULT 0,
  bico INT NOT NULL DEFAULT 0,
  fechamento DECIMAL(15,4) NOT NULL DEFAULT 0,
  abertura DECIMAL(15,4) NOT NULL DEFAULT 0,
  afericoes DECIMAL(15,4) NOT NULL DEFAULT 0,
  vendasbico DECIMAL(15,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (idlinha),
  KEY lmcvendas_dia (lmcid, lmccodigoproduto, bico, tanque)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
