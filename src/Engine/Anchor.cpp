int lumarel_engine_anchor = 0;
