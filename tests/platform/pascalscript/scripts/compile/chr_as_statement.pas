// Chr and Ord are casts, never called on their own.
begin
  Chr(65);
end.
