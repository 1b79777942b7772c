// The window program. Its start-up sequence lives in the ui library (TApplicationStart), so that
// tests run the same steps.
int main()
{
    return 0;
}
