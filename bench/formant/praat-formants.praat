# F1 and F2 of a sound by Praat's To Formant (burg): 10 ms step, 5 formants up to 5000 Hz, 25 ms
# window, pre-emphasis from 50 Hz (Praat's standard settings). Prints the values at one time and
# the medians over the whole sound: "F1_at F2_at F1_median F2_median".
# Usage: praat --run praat-formants.praat /abs/in.wav TIME_S
form Formants
  sentence wav
  real time 1.0
endform
sound = Read from file: wav$
formant = To Formant (burg): 0.01, 5, 5000, 0.025, 50
f1 = Get value at time: 1, time, "hertz", "linear"
f2 = Get value at time: 2, time, "hertz", "linear"
m1 = Get quantile: 1, 0, 0, "hertz", 0.5
m2 = Get quantile: 2, 0, 0, "hertz", 0.5
writeInfoLine: fixed$(f1, 1), " ", fixed$(f2, 1), " ", fixed$(m1, 1), " ", fixed$(m2, 1)
